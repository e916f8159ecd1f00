#include "tformloader.h"
#include "exception.h"
#include "tform.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QRect>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <memory>

namespace {

QStringList *collectedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt's loader reports what it skips (an unknown class downgraded, a missing slot) only as
// warnings; while a layout loads, they are collected and become errors.
void CollectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (collectedWarnings && type != QtDebugMsg && type != QtInfoMsg)
        collectedWarnings->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

// The loader applies only the size of the top-level geometry; the position is read here from
// <ui><widget><property name="geometry"><rect>.
QRect TopLevelGeometry(const QByteArray &layout)
{
    QXmlStreamReader xml(layout);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("ui"))
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("widget")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("property")
                && xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry")) {
                QRect rect;
                if (xml.readNextStartElement() && xml.name() == QLatin1String("rect")) {
                    while (xml.readNextStartElement()) {
                        const auto field = xml.name().toString();
                        const int value = xml.readElementText().toInt();
                        if (field == QLatin1String("x"))
                            rect.moveLeft(value);
                        else if (field == QLatin1String("y"))
                            rect.moveTop(value);
                        else if (field == QLatin1String("width"))
                            rect.setWidth(value);
                        else if (field == QLatin1String("height"))
                            rect.setHeight(value);
                    }
                }
                return rect;
            }
            xml.skipCurrentElement();
        }
        return {};
    }
    return {};
}

} // namespace

TFormLoader::TFormLoader(TForm *form) : QUiLoader(nullptr), m_form(form)
{
    // The layout names an event's handler as text, which Qt's loader writes into the event
    // property through this conversion.
    if (!QMetaType::hasRegisteredConverterFunction<QByteArray, TNotifyEvent>())
        QMetaType::registerConverter<QByteArray, TNotifyEvent>(&TNotifyEvent::Named);
}

void TFormLoader::Load(TForm *form)
{
    // "layouts:" searches the folders of Qt's search path "layouts": by default only the layouts
    // embedded in the program; tests put folders of their own there.
    if (QDir::searchPaths(QStringLiteral("layouts")).isEmpty())
        QDir::setSearchPaths(QStringLiteral("layouts"), {QStringLiteral(":/layouts")});
    const QString className = QLatin1String(form->metaObject()->className());
    const QString name = className + QLatin1String(".ui");
    QFile file(QLatin1String("layouts:") + name);
    if (!file.exists()) {
        if (RequireDerivedFormResource)
            throw Exception(QStringLiteral("Layout %1 of %2 not found").arg(name, className));
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Layout %1 cannot be read").arg(name));
    QByteArray layout = file.readAll();

    // Layouts use the layer's controls and Qt's own widgets only. QUiLoader's constructor loads
    // every Qt Designer widget plugin found under the library paths, and with them whole other
    // modules (Qt Quick and QML: some 6 MiB and a slower start), so it gets none to search.
    // What is changed for the whole process here is put back on every path, also a throwing one.
    std::unique_ptr<TFormLoader> loader;
    {
        const QStringList libraryPaths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({});
        const auto restore = qScopeGuard([&] { QCoreApplication::setLibraryPaths(libraryPaths); });
        loader.reset(new TFormLoader(form));
    }
    QBuffer buffer(&layout);
    buffer.open(QIODevice::ReadOnly);

    QStringList warnings;
    QWidget *root = nullptr;
    {
        collectedWarnings = &warnings;
        previousHandler = qInstallMessageHandler(CollectWarnings);
        const auto restore = qScopeGuard([] {
            qInstallMessageHandler(previousHandler);
            collectedWarnings = nullptr;
        });
        root = loader->load(&buffer, nullptr);
    }

    QStringList errors = loader->m_errors + warnings;
    if (!root && errors.isEmpty())
        errors << loader->errorString();
    if (root != form && root)
        errors << QStringLiteral("the layout's top level is not the window");
    if (!errors.isEmpty()) {
        throw Exception(QStringLiteral("Layout %1 is unusable: %2")
                            .arg(name, errors.join(QLatin1String("; "))));
    }

    // The layout gives the window's place on the screen and the size of its client area. move()
    // places the frame where the desktop draws one (the client area without), resize() sizes the
    // client area.
    const QRect geometry = TopLevelGeometry(layout);
    if (geometry.isValid()) {
        form->resize(geometry.size());
        form->move(geometry.topLeft());
    }

    loader->BindControls();
    loader->BindEvents();
}

QWidget *TFormLoader::createWidget(const QString &className, QWidget *parent, const QString &name)
{
    if (!parent && !m_formReturned) {
        m_formReturned = true;
        if (className != QLatin1String("QWidget"))
            m_errors << QStringLiteral("the window must be a QWidget, not %1").arg(className);
        m_form->setObjectName(name);
        return m_form;
    }

    // Called from inside Qt's loader: a failure is recorded, never thrown through it.
    QWidget *control = nullptr;
    try {
        if (className == QLatin1String("TImage"))
            control = new TImage(parent);
        else if (className == QLatin1String("TLabel"))
            control = new TLabel(parent);
        else if (className == QLatin1String("TMemo"))
            control = new TMemo(parent);
    } catch (...) {
        m_errors << QStringLiteral("%1 (%2) cannot be made: %3")
                        .arg(name, className, ExceptionMessage(std::current_exception()));
        return nullptr;
    }
    if (control) {
        control->setObjectName(name);
        return control;
    }

    if (!availableWidgets().contains(className)) {
        m_errors << QStringLiteral("no control of kind %1 (%2) can be made").arg(className, name);
        return nullptr;
    }
    return QUiLoader::createWidget(className, parent, name);
}

// Fills the window's control fields (Q_PROPERTY(TImage *Image1 MEMBER Image1)) with the controls
// of the same name.
void TFormLoader::BindControls()
{
    const QMetaObject *meta = m_form->metaObject();
    for (int i = TForm::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty field = meta->property(i);
        const QMetaObject *kind = field.metaType().metaObject();
        if (!kind || !(field.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        QObject *control = m_form->findChild<QObject *>(QLatin1String(field.name()));
        if (!control || !control->metaObject()->inherits(kind)) {
            throw Exception(QStringLiteral("Layout of %1 has no %2 named %3")
                                .arg(QLatin1String(meta->className()),
                                     QLatin1String(kind->className()),
                                     QLatin1String(field.name())));
        }
        // The control's pointer converted to the field's exact class.
        void *typed = control->qt_metacast(kind->className());
        field.write(m_form, QVariant(field.metaType(), &typed));
    }
}

// Binds every event that the window or a control declares (a TNotifyEvent property) and the
// layout names a handler for to the window's handler of that name. An entry "On..." for an event
// the object does not declare is left by Qt's loader as a dynamic property, and is an error.
void TFormLoader::BindEvents()
{
    const QMetaType eventType = QMetaType::fromType<TNotifyEvent>();
    QList<QObject *> objects {m_form};
    objects += m_form->findChildren<QObject *>();
    for (QObject *object : std::as_const(objects)) {
        for (const QByteArray &name : object->dynamicPropertyNames()) {
            if (name.startsWith("On")) {
                throw Exception(QStringLiteral("%1 has no event %2")
                                    .arg(object->objectName(), QString::fromLatin1(name)));
            }
        }
        const QMetaObject *meta = object->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty event = meta->property(i);
            if (event.metaType() != eventType)
                continue;
            const QByteArray handler = event.read(object).value<TNotifyEvent>().HandlerName();
            if (!handler.isEmpty())
                event.write(object, QVariant::fromValue(TNotifyEvent::Bind(m_form, handler)));
        }
    }
}
