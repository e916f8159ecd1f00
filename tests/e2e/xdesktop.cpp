/*
 * Drives the mouse and keyboard of one X display by running a separate xdotool process for each
 * request. The public calls build an argument list and pass it to Run, which waits for the
 * process, hands back its standard output where wanted and leaves the reason for a failure in
 * m_error. A drag is Press, MoveTo and Release in turn, the button staying down in between.
 */
#include "xdesktop.h"

#include <QProcess>
#include <QRegularExpression>

XDesktop::XDesktop(const QString &displayName)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("DISPLAY"), displayName);
}

bool XDesktop::Run(const QStringList &arguments, QByteArray *output)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000)) {
        // Also reached when xdotool cannot be started. The text is taken before kill, which would
        // replace it with that of a crash.
        m_error = QStringLiteral("xdotool %1: %2")
                      .arg(arguments.join(QLatin1Char(' ')), xdotool.errorString());
        xdotool.kill();
        xdotool.waitForFinished(10000);
        return false;
    }
    // Filled before the exit code is judged, so a caller may get output along with false.
    if (output)
        *output = xdotool.readAllStandardOutput();
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        m_error = QStringLiteral("xdotool %1: %2")
                      .arg(arguments.join(QLatin1Char(' ')),
                           QString::fromLocal8Bit(xdotool.readAllStandardError()));
        return false;
    }
    return true;
}

bool XDesktop::Click(QPoint at, int button)
{
    // One process does both steps in order, so the pointer is in place before the button goes
    // down.
    return Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QString::number(button)});
}

bool XDesktop::Press(QPoint at, int button)
{
    return Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("mousedown"), QString::number(button)});
}

bool XDesktop::MoveTo(QPoint to)
{
    return Run({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

bool XDesktop::Release(int button)
{
    return Run({QStringLiteral("mouseup"), QString::number(button)});
}

bool XDesktop::Keys(const QStringList &keys)
{
    return Run(QStringList {QStringLiteral("key")} + keys);
}

Window XDesktop::FocusWindow()
{
    QByteArray output;
    if (!Run({QStringLiteral("getwindowfocus")}, &output))
        return 0;
    // Text that is no number becomes 0 as well.
    return output.trimmed().toULong();
}

QList<Window> XDesktop::Windows(const QString &title, bool onlyVisible)
{
    QStringList arguments {QStringLiteral("search")};
    if (onlyVisible)
        arguments << QStringLiteral("--onlyvisible");
    // A regular expression, matched without regard to case: the whole title, nothing around it.
    arguments << QStringLiteral("--name")
              << QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    QByteArray output;
    // xdotool says "none found" by failing.
    Run(arguments, &output);
    // Stays empty after a timeout too, as output is then untouched.
    QList<Window> windows;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            windows << line.trimmed().toULong();
    }
    return windows;
}
