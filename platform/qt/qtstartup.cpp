#include "qtstartup.h"
#include "platformchoice.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Libraries under Qt's Wayland platform write to stderr themselves: the Wayland client library,
// when it finds no runtime folder. While such a platform starts, stderr goes to a scratch file,
// passed on after a start that succeeds and dropped after one that fails, which the program's own
// line explains.
class HeldStandardError
{
public:
    HeldStandardError()
    {
#ifdef Q_OS_UNIX
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? dup(STDERR_FILENO) : -1;
        if (m_saved >= 0)
            dup2(fileno(m_file), STDERR_FILENO);
#endif
    }
    ~HeldStandardError()
    {
        Release(true);
    }

    HeldStandardError(const HeldStandardError &) = delete;
    HeldStandardError &operator=(const HeldStandardError &) = delete;

    // Gives stderr back, with what was written to it meanwhile when passOn is true.
    void Release(bool passOn)
    {
#ifdef Q_OS_UNIX
        if (m_saved >= 0) {
            std::fflush(stderr);
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
            char buffer[4096];
            std::rewind(m_file);
            for (std::size_t size; passOn && (size = std::fread(buffer, 1, sizeof buffer, m_file));)
                std::fwrite(buffer, 1, size, stderr);
        }
#else
        Q_UNUSED(passOn);
#endif
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }

private:
    std::FILE *m_file = nullptr;
    int m_saved = -1;
};

// Whether Qt is going to try a Wayland platform: the one named, or its choice in a Wayland session.
bool WaylandAhead()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.contains("wayland")
        || (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland"));
}

// Qt ends the process with an abort and a plea to reinstall when its platform cannot start, which
// in practice means there is no display to show windows on, or no such platform. While the widget
// set starts, Qt's messages are held back: that failure becomes one plain line and exit status 1,
// and the messages of a start that succeeds are passed on as they came.
struct StartupMessages
{
    QString program;
    QString userPlatform;
    QtMessageHandler previous = nullptr;
    QList<std::pair<QtMsgType, QString>> held;
    std::optional<HeldStandardError> heldError;
};
StartupMessages *startupMessages = nullptr;

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        startupMessages->held.append({type, message});
        return;
    }
    if (message.contains(QLatin1String("platform plugin"))) {
        QStringList messages;
        for (const auto &held : std::as_const(startupMessages->held))
            messages << held.second;
        messages << message;
        if (startupMessages->heldError)
            startupMessages->heldError->Release(false);
        const QString line
            = StartFailureLine(startupMessages->program, startupMessages->userPlatform, messages);
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (startupMessages->heldError)
        startupMessages->heldError->Release(true);
    for (const auto &[heldType, held] : std::as_const(startupMessages->held))
        startupMessages->previous(heldType, context, held);
    startupMessages->previous(type, context, message);
}

} // namespace

std::unique_ptr<QApplication> StartQt(int &argc, char **argv)
{
    // The program takes no options, and neither does Qt on its behalf (-platform, -style,
    // -qwindowgeometry, ...): Qt sees only the program's name, kept here for as long as Qt runs.
    // Its environment variables remain the way to adjust it.
    static int qtArgc = 0;
    static char *qtArgv[2] = {nullptr, nullptr};
    qtArgc = argc > 0 && argv && argv[0] ? 1 : 0;
    qtArgv[0] = qtArgc ? argv[0] : nullptr;
    StartupMessages messages;
    messages.program = qtArgc ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
                              : QStringLiteral("program");
    if (const QString problem = ScaleFactorProblem(messages.program); !problem.isEmpty()) {
        std::fputs(problem.toLocal8Bit().constData(), stderr);
        std::exit(EXIT_FAILURE);
    }
    messages.userPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    ChooseQtPlatform();
    if (WaylandAhead())
        messages.heldError.emplace();
    std::unique_ptr<QApplication> application;
    startupMessages = &messages;
    {
        const MessageHandlerSwap swap(HoldStartupMessage);
        messages.previous = swap.Previous();
        application = std::make_unique<QApplication>(qtArgc, qtArgv);
    }
    startupMessages = nullptr;
    messages.heldError.reset();
    for (const auto &[type, message] : std::as_const(messages.held))
        qt_message_output(type, QMessageLogContext(), message);
    return application;
}
