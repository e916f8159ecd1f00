#ifndef XSESSION_H
#define XSESSION_H

#include <QImage>
#include <QList>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// Xlib's types, declared here so that its macros stay out of Qt code.
using Window = unsigned long;
struct _XDisplay;

// A private X server (Xvfb, 24-bit; or Xorg, for a desktop of several monitors), bare or with a
// window manager (openbox), and a client connection to it, to look at a program's windows from
// outside as a person would.
class XSession
{
public:
    XSession() = default;
    ~XSession();

    bool Start(bool windowManager, QString *error, QSize screen = QSize(1280, 1024));
    // A desktop of these monitors, as a person's computer with several has: Xorg's dummy driver,
    // which needs root, each monitor one of its RandR outputs (Xvfb has one).
    bool StartMonitors(const QList<QRect> &monitors, bool windowManager, QString *error);
    // Lays the monitors out anew while programs run, as plugging, unplugging or setting up a
    // monitor does: the driver's first outputs take these, in order, the others are turned off.
    bool SetMonitors(const QList<QRect> &monitors, QString *error);
    // A panel along the top of the screen, rows high, as a desktop's dock: a window manager
    // keeps it out of the work area (its strut).
    Window CreatePanel(int width, int rows) const;
    // The work area, as a window manager sets it on the root window (_NET_WORKAREA); where there
    // is none, as a desktop without one would set it.
    void SetWorkArea(const QRect &area) const;
    QRect WorkArea() const;
    // Ends the X server, as when a desktop session goes away.
    void Stop();
    QString DisplayName() const { return m_displayName; }
    bool HasWindowManager() const { return m_windowManager.state() != QProcess::NotRunning; }

    // The viewable client window (a program's own top-level) with this title, or 0.
    Window FindWindow(const QString &title) const;
    bool Viewable(Window window) const;
    QString Title(Window window) const;
    // The client area in root coordinates.
    QRect ClientGeometry(Window window) const;
    // The frame the window manager draws around the window: left, top, right and bottom.
    QMargins FrameExtents(Window window) const;
    // Whether a is in front of b.
    bool InFront(Window a, Window b) const;
    // The window the desktop has made active: the window manager's, or the input focus.
    Window Active() const;
    // The sizes of the icon the window offers the desktop (_NET_WM_ICON).
    QList<QSize> IconSizes(Window window) const;
    // What the screen shows in this rectangle of the root window.
    QImage Capture(const QRect &rect) const;
    // Returns once the X server, and the window manager where there is one, have handled what
    // programs asked of them before the call (stacking, focus), or after 10 s.
    void Settle() const;

    // Closes the window as a person does: through the window manager, or as one would.
    void RequestClose(Window window) const;
    // Minimises the window and restores it: through the window manager, or where there is none,
    // by taking it off the screen and putting it back.
    void Minimise(Window window) const;
    void Restore(Window window) const;
    void Resize(Window window, QSize size) const;
    // A plain window of one colour, in front of everything.
    Window CreateCover(const QRect &rect, QRgb colour) const;
    void Destroy(Window window) const;

private:
    bool StartServer(const QString &program, const QStringList &arguments, QString *error);
    bool StartWindowManager(QString *error);
    // Runs xrandr on this display; its output, or none where it failed.
    std::optional<QString> Xrandr(const QStringList &arguments) const;
    // A window's children, bottom to top.
    QList<Window> Children(Window parent) const;
    // The values of a window's property of format 32 (at most length of them), or none.
    QList<unsigned long> Property(Window window, const char *name, unsigned long type,
                                  long length) const;
    // The window whose parent is the root: the frame of a managed window, or the window itself.
    Window TopLevel(Window window) const;
    void SendToRoot(Window window, const char *message, const QList<long> &data) const;

    QProcess m_server;
    QProcess m_windowManager;
    QString m_displayName;
    QTemporaryDir m_files; // the X server's configuration and log
    int m_modes = 0; // the monitors' modes made so far, each named by its number
    _XDisplay *m_display = nullptr;
};

#endif // XSESSION_H
