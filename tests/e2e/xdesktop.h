#ifndef XDESKTOP_H
#define XDESKTOP_H

#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

using Window = unsigned long;

// A person at a private X server's desktop, through xdotool: the real mouse and keyboard, and
// what such a person can tell about the windows there. Each call returns once xdotool has handed
// the input to the X server; the program that gets it handles it in its own time.
class XDesktop
{
public:
    explicit XDesktop(const QString &displayName);

    bool Click(QPoint at, int button = 1);
    bool Press(QPoint at, int button = 1);
    bool MoveTo(QPoint to);
    bool Release(int button = 1);
    // Keys in turn, each with its modifiers held: "ctrl+v", "shift+Left", "End".
    bool Keys(const QStringList &keys);

    // The top-level window that has the keyboard focus, or 0.
    Window FocusWindow();
    // The windows with this title (in any case): only those mapped, or all of them.
    QList<Window> Windows(const QString &title, bool onlyVisible);

    // Why the last call failed.
    QString Error() const { return m_error; }

private:
    bool Run(const QStringList &arguments, QByteArray *output = nullptr);

    QProcessEnvironment m_environment;
    QString m_error;
};

#endif // XDESKTOP_H
