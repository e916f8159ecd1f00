#ifndef XSESSION_H
#define XSESSION_H

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>

// Xlib's types, declared here so that its macros stay out of Qt code.
using Window = unsigned long;
struct _XDisplay;

// A private X server (Xvfb, 24-bit, no window manager) and a client connection to it, to look at
// a program's windows from outside as a person would.
class XSession
{
public:
    XSession() = default;
    ~XSession();

    bool Start(QString *error);
    QString DisplayName() const { return m_displayName; }

    // The viewable top-level window with this title, or 0.
    Window FindWindow(const QString &title) const;
    bool Viewable(Window window) const;
    QString Title(Window window) const;
    // The client area in root coordinates.
    QRect ClientGeometry(Window window) const;
    // Top-level windows, bottom to top.
    QList<Window> Stacking() const;
    Window Focus() const;
    // The sizes of the icon the window offers the desktop (_NET_WM_ICON).
    QList<QSize> IconSizes(Window window) const;
    // What the screen shows in this rectangle of the root window.
    QImage Capture(const QRect &rect) const;

    // Asks the window to close, as a window manager does.
    void RequestClose(Window window) const;
    // Takes the window off the screen and puts it back, as minimising and restoring do.
    void Unmap(Window window) const;
    void Map(Window window) const;
    // A plain window of one colour, in front of everything.
    Window CreateCover(const QRect &rect, QRgb colour) const;
    void Destroy(Window window) const;

private:
    QProcess m_server;
    QString m_displayName;
    _XDisplay *m_display = nullptr;
};

#endif // XSESSION_H
