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

TApplication *Application = nullptr;

namespace {

// Qt ends the process with an abort and a plea to reinstall when its platform cannot start, which
// in practice means there is no display to show windows on. While the widget set starts, Qt's
// messages are held back: that failure becomes one plain line and exit status 1, and the messages
// of a start that succeeds are passed on as they came.
struct StartupMessages
{
    QString program;
    QtMessageHandler previous = nullptr;
    QList<std::pair<QtMsgType, QString>> held;
};
StartupMessages *startupMessages = nullptr;

QString NoDisplayReason()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("QT_QPA_PLATFORM=%1").arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY is not set");
    return QStringLiteral("DISPLAY=%1 does not answer").arg(qEnvironmentVariable("DISPLAY"));
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        startupMessages->held.append({type, message});
        return;
    }
    if (message.contains(QLatin1String("platform plugin"))) {
        const QString line = QStringLiteral("%1: no display could be opened (%2). Start it from a "
                                            "desktop session, over 'ssh -X', or under a virtual X "
                                            "server: xvfb-run -a %1\n")
                                 .arg(startupMessages->program, NoDisplayReason());
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    for (const auto &[heldType, held] : std::as_const(startupMessages->held))
        startupMessages->previous(heldType, context, held);
    startupMessages->previous(type, context, message);
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
{
    if (!QCoreApplication::instance()) {
        ChooseQtPlatform();
        // The program takes no options, and neither does Qt on its behalf (-platform, -style,
        // -qwindowgeometry, ...): Qt sees only the program's name. Its environment variables
        // remain the way to adjust it.
        m_argc = argc > 0 && argv && argv[0] ? 1 : 0;
        m_argv[0] = m_argc ? argv[0] : nullptr;
        StartupMessages messages;
        messages.program = m_argc ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
                                  : QStringLiteral("program");
        startupMessages = &messages;
        messages.previous = qInstallMessageHandler(HoldStartupMessage);
        m_ownedApplication = std::make_unique<QApplication>(m_argc, m_argv);
        qInstallMessageHandler(messages.previous);
        startupMessages = nullptr;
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
