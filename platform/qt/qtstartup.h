#ifndef QTSTARTUP_H
#define QTSTARTUP_H

#include <QtMessageHandler>

#include <memory>

class QApplication;

// Starts Qt for the program. Qt is given only the program's name (argv[0]). With no display to
// open, a platform that Qt does not have, or a scale factor that it cannot use, it says so in one
// line and ends the process with status 1.
std::unique_ptr<QApplication> StartQt(int &argc, char **argv);

// Qt's message handler replaced for as long as this lives.
class MessageHandlerSwap
{
public:
    explicit MessageHandlerSwap(QtMessageHandler handler)
        : m_previous(qInstallMessageHandler(handler))
    {
    }
    ~MessageHandlerSwap() { qInstallMessageHandler(m_previous); }

    MessageHandlerSwap(const MessageHandlerSwap &) = delete;
    MessageHandlerSwap &operator=(const MessageHandlerSwap &) = delete;

    QtMessageHandler Previous() const { return m_previous; }

private:
    QtMessageHandler m_previous;
};

#endif // QTSTARTUP_H
