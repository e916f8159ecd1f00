#include "tapplication.h"
#include "exception.h"
#include "failurereport.h"
#include "platformchoice.h"
#include "tformloader.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

TApplication *Application = nullptr;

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

TApplication::TApplication(int &argc, char **argv)
{
    if (!QCoreApplication::instance()) {
        // The program takes no options, and neither does Qt on its behalf (-platform, -style,
        // -qwindowgeometry, ...): Qt sees only the program's name. Its environment variables
        // remain the way to adjust it.
        m_argc = argc > 0 && argv && argv[0] ? 1 : 0;
        m_argv[0] = m_argc ? argv[0] : nullptr;
        StartupMessages messages;
        messages.program = m_argc ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
                                  : QStringLiteral("program");
        if (const QString problem = ScaleFactorProblem(messages.program); !problem.isEmpty()) {
            std::fputs(problem.toLocal8Bit().constData(), stderr);
            std::exit(EXIT_FAILURE);
        }
        messages.userPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
        ChooseQtPlatform();
        if (WaylandAhead())
            messages.heldError.emplace();
        startupMessages = &messages;
        messages.previous = qInstallMessageHandler(HoldStartupMessage);
        m_ownedApplication = std::make_unique<QApplication>(m_argc, m_argv);
        qInstallMessageHandler(messages.previous);
        startupMessages = nullptr;
        messages.heldError.reset();
        for (const auto &[type, message] : std::as_const(messages.held))
            qt_message_output(type, QMessageLogContext(), message);
    }
    // Only the main-window rule ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication()
{
    // The windows go in the reverse order of their making.
    while (!m_forms.empty())
        m_forms.pop_back();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // The program's icon, which every window shows unless it has one of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    // Lets Wayland desktops match the windows to the desktop entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(DESKTOP_FILE_NAME));

    // A compact face, so that short captions fit small fixed-size labels.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
}

void TApplication::BuildForm(TForm &form)
{
    TFormLoader::Load(&form);

    if (form.OnCreate) {
        try {
            form.OnCreate(&form);
        } catch (...) {
            ReportFailure(ExceptionMessage(std::current_exception()));
        }
    }
    form.m_building = false;
    if (form.m_showWhenBuilt)
        form.Show();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm) {
        m_mainForm = form.get();
        // Closing the main window ends the program; closing any other only hides it.
        QObject::connect(m_mainForm, &TForm::Closed, m_mainForm, [this] { Terminate(); });
    }
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}
