#ifndef TNOTIFYEVENT_H
#define TNOTIFYEVENT_H

#include <QByteArray>
#include <QMetaType>
#include <QPointer>

// An event binding: a handler of the form, found by its name, with the signature
// "void Name(QObject *Sender)". Empty when nothing is bound.
//
// Controls and windows declare their events as properties of this type
// (Q_PROPERTY(TNotifyEvent OnPaint MEMBER OnPaint)); a layout names the handler of each.
class TNotifyEvent
{
public:
    TNotifyEvent() = default;

    // A binding that so far only names its handler, as read from a layout.
    static TNotifyEvent Named(const QByteArray &handlerName);
    // Throws Exception when the receiver has no such handler.
    static TNotifyEvent Bind(QObject *receiver, const QByteArray &handlerName);

    QByteArray HandlerName() const { return m_handlerName; }
    bool operator==(const TNotifyEvent &other) const
    {
        return m_receiver == other.m_receiver && m_methodIndex == other.m_methodIndex
            && m_handlerName == other.m_handlerName;
    }

    explicit operator bool() const { return !m_receiver.isNull(); }

    // Calls the handler. Whatever it throws comes straight back to the caller, which must not let
    // it unwind into Qt.
    void operator()(QObject *Sender) const;

private:
    QPointer<QObject> m_receiver;
    int m_methodIndex = -1;
    QByteArray m_handlerName;
};

Q_DECLARE_METATYPE(TNotifyEvent)

#endif // TNOTIFYEVENT_H
