#ifndef TNOTIFYEVENT_H
#define TNOTIFYEVENT_H

#include <QByteArray>
#include <QPointer>

// An event binding: a handler of the form, found by its name, with the signature
// "void Name(QObject *Sender)". Empty when nothing is bound.
class TNotifyEvent
{
public:
    TNotifyEvent() = default;

    // Throws Exception when the receiver has no such handler.
    static TNotifyEvent Bind(QObject *receiver, const QByteArray &handlerName);

    explicit operator bool() const { return !m_receiver.isNull(); }

    // Calls the handler. Whatever it throws comes straight back to the caller, which must not let
    // it unwind into Qt.
    void operator()(QObject *Sender) const;

private:
    QPointer<QObject> m_receiver;
    int m_methodIndex = -1;
};

#endif // TNOTIFYEVENT_H
