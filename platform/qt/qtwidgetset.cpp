#include "qtwidgetset.h"
#include "exception.h"
#include "qtform.h"
#include "qtformaccessible.h"
#include "qticon.h"
#include "qtimage.h"
#include "qtimageaccessible.h"
#include "qtlabel.h"
#include "qtmemo.h"
#include "qtmemoaccessible.h"
#include "qtnotice.h"
#include "qtstartup.h"
#include "qtstrings.h"
#include "qttranslations.h"
#include "qtwidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

// A Qt build's desktop is Qt.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int &argc, char **argv)
{
    return std::make_unique<QtWidgetSet>(argc, argv);
}

namespace {

template<class Native> void Place(Native *control, const TControlLayout &layout)
{
    control->setObjectName(ToQString(layout.Name));
    control->setGeometry(layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Width,
                         layout.Bounds.Height);
}

QWidget *Parent(TWSForm &form)
{
    return Native(form);
}

// The core's texts (ttext.h) as written in English, here where lupdate finds them for the
// catalogues; the same words as EnglishText's.
const char *Source(TText text)
{
    switch (text) {
    case TText::MemoRefusal:
        return QT_TRANSLATE_NOOP("Texts",
                                 "Lines in this box hold at most %1 characters; this "
                                 "would make one of %2. Nothing was changed.");
    case TText::ErrorIgnore:
        return QT_TRANSLATE_NOOP("Texts", "Ignore");
    case TText::ErrorEndProgram:
        return QT_TRANSLATE_NOOP("Texts", "End program");
    case TText::ErrorEndQuestion:
        return QT_TRANSLATE_NOOP("Texts", "End the program?");
    }
    return "";
}

} // namespace

QtWidgetSet::QtWidgetSet(int &argc, char **argv)
{
    if (!QCoreApplication::instance())
        m_ownedApplication = StartQt(argc, argv);
    m_postContext = std::make_unique<QObject>();
    m_translations = std::make_unique<QtTranslations>();
    // What screen readers are told of the windows, images and text boxes (and what they may write
    // into a text box), from the widget set, which knows both the widgets and their interfaces.
    QtFormAccessible::InstallFactory();
    QtImageAccessible::InstallFactory();
    QtMemoAccessible::InstallFactory();
    // Only the main-window rule ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtWidgetSet::~QtWidgetSet() = default;

void QtWidgetSet::Initialize(const std::string &desktopFileName)
{
    // The program's icon, which every window shows unless it has one of its own.
    QApplication::setWindowIcon(ApplicationIcon());
    // Lets Wayland desktops match the windows to the desktop entry, and so to its name and icon.
    if (!desktopFileName.empty())
        QGuiApplication::setDesktopFileName(ToQString(desktopFileName));

    // A compact face, so that short captions fit small fixed-size labels.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
}

std::optional<std::string> QtWidgetSet::LayoutBytes(const std::string &className)
{
    // "layouts:" searches the folders of Qt's search path "layouts": by default only the layouts
    // embedded in the program; tests put folders of their own there.
    if (QDir::searchPaths(QStringLiteral("layouts")).isEmpty())
        QDir::setSearchPaths(QStringLiteral("layouts"), {QStringLiteral(":/layouts")});
    const QString name = ToQString(className) + QLatin1String(".ui");
    QFile file(QLatin1String("layouts:") + name);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ToStdString(file.errorString()));
    return file.readAll().toStdString();
}

std::unique_ptr<TWSForm> QtWidgetSet::CreateForm(TForm &form)
{
    return std::make_unique<QtForm>(form);
}

std::unique_ptr<TWSImage> QtWidgetSet::CreateImage(TImage &image, TWSForm &parent,
                                                   const TControlLayout &layout)
{
    auto control = std::make_unique<QtImage>(image, Parent(parent));
    Place(control.get(), layout);
    return control;
}

std::unique_ptr<TWSLabel> QtWidgetSet::CreateLabel(TLabel &, TWSForm &parent,
                                                   const TControlLayout &layout)
{
    auto control = std::make_unique<QtLabel>(Parent(parent));
    Place(control.get(), layout);
    control->setText(ToQString(layout.Caption));
    return control;
}

std::unique_ptr<TWSMemo> QtWidgetSet::CreateMemo(TMemo &memo, TWSForm &parent,
                                                 const TControlLayout &layout)
{
    auto control = std::make_unique<QtMemo>(memo, Parent(parent), layout);
    Place(control.get(), layout);
    return control;
}

std::unique_ptr<TWSNotice> QtWidgetSet::CreateNotice(TWSForm &owner)
{
    return std::make_unique<QtNotice>(Parent(owner));
}

void QtWidgetSet::Beep()
{
    QApplication::beep();
}

void QtWidgetSet::Run()
{
    QApplication::exec();
}

void QtWidgetSet::Terminate()
{
    ++m_terminations;
    QCoreApplication::exit(0);
}

void QtWidgetSet::Post(std::function<void()> action)
{
    // Qt's loop still delivers, on its way out or in the next exec(), the calls queued before
    // exit(): those posted before Terminate() are dropped here. The context ends them with the
    // widget set.
    QTimer::singleShot(0, m_postContext.get(),
                       [this, posted = m_terminations, action = std::move(action)] {
                           if (posted == m_terminations)
                               action();
                       });
}

void QtWidgetSet::ShowError(const std::string &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ToQString(message));
    box.addButton(ToQString(Text(TText::ErrorIgnore)), QMessageBox::AcceptRole);
    QPushButton *end
        = box.addButton(ToQString(Text(TText::ErrorEndProgram)), QMessageBox::DestructiveRole);
    box.exec();
    if (box.clickedButton() == end)
        std::_Exit(EXIT_FAILURE);
}

std::string QtWidgetSet::FormatCount(std::size_t count) const
{
    return ToStdString(QLocale().toString(qulonglong(count)));
}

std::string QtWidgetSet::Text(TText text) const
{
    return ToStdString(ProgramText("Texts", Source(text)));
}
