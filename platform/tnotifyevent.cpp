#include "tnotifyevent.h"
#include "exception.h"

#include <QMetaMethod>

TNotifyEvent TNotifyEvent::Named(const QByteArray &handlerName)
{
    TNotifyEvent event;
    event.m_handlerName = handlerName;
    return event;
}

TNotifyEvent TNotifyEvent::Bind(QObject *receiver, const QByteArray &handlerName)
{
    const QByteArray signature = handlerName + "(QObject*)";
    const int index = receiver->metaObject()->indexOfMethod(signature.constData());
    if (index < 0) {
        throw Exception(QStringLiteral("%1 has no handler \"%2\"")
                            .arg(QString::fromLatin1(receiver->metaObject()->className()),
                                 QString::fromUtf8(handlerName)));
    }
    TNotifyEvent event = Named(handlerName);
    event.m_receiver = receiver;
    event.m_methodIndex = index;
    return event;
}

void TNotifyEvent::operator()(QObject *Sender) const
{
    if (!m_receiver)
        return;
    // qt_metacall is the receiver's own moc code: a failure in the handler unwinds only through
    // frames of this program, never through Qt's signal machinery.
    void *arguments[] = {nullptr, &Sender};
    m_receiver->qt_metacall(QMetaObject::InvokeMetaMethod, m_methodIndex, arguments);
}
