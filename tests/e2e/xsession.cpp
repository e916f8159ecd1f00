#include "xsession.h"

#include <QDeadlineTimer>
#include <QFile>

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

namespace {

// Windows come and go while they are looked at; a request about one that is gone just fails.
int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// A modeline's clock and timings for a mode of this size, blanking as a 60 Hz mode has it; the
// dummy driver takes any mode within its sync ranges.
QStringList Modeline(QSize size)
{
    // For 1280 x 1024 the totals are 1696 x 1065, so the clock is 1696 * 1065 * 60 / 1e6 = 108.37
    // MHz, followed by 1280 1304 1408 1696 and 1024 1027 1037 1065: the visible size, sync start,
    // sync end and total of each direction.
    const int width = size.width();
    const int height = size.height();
    QStringList timings {QString::number(double(width + 416) * (height + 41) * 60 / 1e6, 'f', 2)};
    for (int value : {width, width + 24, width + 128, width + 416, height, height + 3, height + 13,
                      height + 41})
        timings << QString::number(value);
    return timings;
}

} // namespace

XSession::~XSession()
{
    Stop();
}

void XSession::Stop()
{
    // The connection goes first, while the server still runs: Xlib's default handling of a broken
    // connection is to exit the program.
    if (m_display)
        XCloseDisplay(m_display);
    // Lets Stop be called again, as the destructor does after an explicit Stop.
    m_display = nullptr;
    // The window manager ends before the server it is a client of.
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            process->waitForFinished(10000);
        }
    }
}

bool XSession::Start(bool windowManager, QString *error, QSize screen)
{
    return StartServer(QStringLiteral("Xvfb"),
                       {QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())},
                       error)
        && (!windowManager || StartWindowManager(error));
}

bool XSession::StartMonitors(const QList<QRect> &monitors, bool windowManager, QString *error)
{
    // One framebuffer that holds every monitor, at first the mode of the driver's first output.
    QRect desktop;
    for (const QRect &monitor : monitors)
        desktop |= monitor;
    const int width = desktop.right() + 1;
    const int height = desktop.bottom() + 1;
    const QString mode = QStringLiteral("%1x%2").arg(width).arg(height);
    const QString configuration = m_files.filePath(QStringLiteral("dummy.conf"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1").arg(configuration);
        return false;
    }
    file.write(QStringLiteral(R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "%1" %2
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "%1"
        Virtual %3 %4
    EndSubSection
EndSection
)")
                   .arg(mode, Modeline(QSize(width, height)).join(QLatin1Char(' ')))
                   .arg(width)
                   .arg(height)
                   .toLatin1());
    file.close();
    if (!StartServer(QStringLiteral("Xorg"),
                     {QStringLiteral("-config"), configuration, QStringLiteral("-noreset"),
                      QStringLiteral("-logfile"), m_files.filePath(QStringLiteral("xorg.log"))},
                     error))
        return false;

    return SetMonitors(monitors, error) && (!windowManager || StartWindowManager(error));
}

bool XSession::SetMonitors(const QList<QRect> &monitors, QString *error)
{
    QRect desktop;
    for (const QRect &monitor : monitors)
        desktop |= monitor;
    // The driver's outputs, one a monitor, each with a mode of the monitor's size.
    const std::optional<QString> listed = Xrandr({});
    QStringList outputs;
    for (const QString &line : listed.value_or(QString()).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(" connected"))
            || line.contains(QLatin1String(" disconnected")))
            outputs << line.section(QLatin1Char(' '), 0, 0);
    if (outputs.size() < monitors.size()) {
        *error = QStringLiteral("the dummy driver has %1 outputs, not %2")
                     .arg(outputs.size())
                     .arg(monitors.size());
        return false;
    }
    QStringList layout {QStringLiteral("--fb"),
                        QStringLiteral("%1x%2").arg(desktop.right() + 1).arg(desktop.bottom() + 1)};
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (i >= monitors.size()) {
            if (listed->contains(outputs[i] + QLatin1String(" connected")))
                layout << QStringLiteral("--output") << outputs[i] << QStringLiteral("--off");
            continue;
        }
        const QRect &monitor = monitors[i];
        const QString name = QStringLiteral("vorlix%1").arg(m_modes++);
        if (!Xrandr(QStringList {QStringLiteral("--newmode"), name} + Modeline(monitor.size()))
            || !Xrandr({QStringLiteral("--addmode"), outputs[i], name})) {
            *error = QStringLiteral("xrandr could not give output %1 a mode of %2 x %3")
                         .arg(outputs[i])
                         .arg(monitor.width())
                         .arg(monitor.height());
            return false;
        }
        layout << QStringLiteral("--output") << outputs[i] << QStringLiteral("--mode") << name
               << QStringLiteral("--pos")
               << QStringLiteral("%1x%2").arg(monitor.x()).arg(monitor.y());
    }
    if (!Xrandr(layout)) {
        *error = QStringLiteral("xrandr could not lay out the monitors: %1").arg(layout.join(' '));
        return false;
    }
    const std::optional<QString> set = Xrandr({QStringLiteral("--listmonitors")});
    if (!set || !set->startsWith(QStringLiteral("Monitors: %1\n").arg(monitors.size()))) {
        *error = QStringLiteral("the X server has other monitors than those set: %1")
                     .arg(set.value_or(QString()));
        return false;
    }
    return true;
}

bool XSession::StartServer(const QString &program, const QStringList &arguments, QString *error)
{
    // The server picks a free display and writes its number once it accepts clients.
    m_server.start(program,
                   QStringList {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")}
                       + arguments);
    // The loop wants a whole line, as the number may arrive in pieces, and gives up early if the
    // server exits.
    QDeadlineTimer deadline(30000);
    while (!m_server.canReadLine() && !deadline.hasExpired()
           && m_server.state() != QProcess::NotRunning)
        m_server.waitForReadyRead(int(deadline.remainingTime()));
    if (!m_server.canReadLine()) {
        *error = QStringLiteral("%1 did not start: %2 %3")
                     .arg(program, m_server.errorString(),
                          QString::fromLocal8Bit(m_server.readAllStandardError()));
        return false;
    }
    // A line of "99" becomes the display name ":99".
    m_displayName = QLatin1Char(':') + QString::fromLatin1(m_server.readLine()).trimmed();
    // Holds for the whole process, not just this connection. Xlib's default handler would exit the
    // program at the first request about a window that has gone.
    XSetErrorHandler(IgnoreErrors);
    m_display = XOpenDisplay(m_displayName.toLatin1().constData());
    if (!m_display) {
        *error = QStringLiteral("cannot open display %1").arg(m_displayName);
        return false;
    }
    return true;
}

bool XSession::StartWindowManager(QString *error)
{
    // The window manager is ready once it announces itself on the root window.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    const QDeadlineTimer ready(30000);
    while (!ready.hasExpired() && m_windowManager.state() != QProcess::NotRunning) {
        if (Property(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1).size()
            == 1)
            return true;
        // A 20 ms pause between looks at the property, cut short if openbox exits.
        m_windowManager.waitForFinished(20);
    }
    *error = QStringLiteral("openbox did not start: %1 %2")
                 .arg(m_windowManager.errorString(),
                      QString::fromLocal8Bit(m_windowManager.readAllStandardError()));
    return false;
}

std::optional<QString> XSession::Xrandr(const QStringList &arguments) const
{
    QProcess xrandr;
    xrandr.start(QStringLiteral("xrandr"),
                 QStringList {QStringLiteral("-display"), m_displayName} + arguments);
    // False from waitForFinished covers a failed start as well as a timeout. A success that prints
    // nothing still returns a value, an empty string, so callers can test the optional alone.
    if (!xrandr.waitForFinished(30000) || xrandr.exitStatus() != QProcess::NormalExit
        || xrandr.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(xrandr.readAllStandardOutput());
}

QList<Window> XSession::Children(Window parent) const
{
    Window root = 0, itsParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QList<Window> windows;
    // Fails for a window that has gone, which leaves the list empty. The array belongs to Xlib, so
    // its entries are copied before it is freed.
    if (XQueryTree(m_display, parent, &root, &itsParent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            windows.append(children[i]);
        XFree(children);
    }
    return windows;
}

QList<unsigned long> XSession::Property(Window window, const char *name, unsigned long type,
                                        long length) const
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QList<unsigned long> values;
    // A property that is absent or of another type yields an empty list, the same as a window that
    // has gone. Values beyond length are dropped without notice.
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, name, False), 0, length, False,
                           type, &actualType, &format, &count, &remaining, &data)
            == Success
        && data && format == 32) {
        // Format 32 comes as longs.
        const auto *longs = reinterpret_cast<const unsigned long *>(data);
        // Each value takes up an unsigned long in memory, 8 bytes on 64-bit Linux, although the
        // format says 32 bits; reading the data as 32-bit integers would give wrong values there.
        values = QList<unsigned long>(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool XSession::Viewable(Window window) const
{
    XWindowAttributes attributes;
    // IsViewable needs every ancestor mapped too, so a client inside an unmapped frame does not
    // count.
    return XGetWindowAttributes(m_display, window, &attributes)
        && attributes.map_state == IsViewable;
}

QString XSession::Title(Window window) const
{
    QString title;
    XTextProperty property;
    if (XGetWMName(m_display, window, &property) && property.value) {
        // The length comes from nitems, not from a terminating zero, and the bytes are taken as
        // Latin-1.
        title = QString::fromLatin1(reinterpret_cast<const char *>(property.value),
                                    int(property.nitems));
        XFree(property.value);
    }
    return title;
}

Window XSession::FindWindow(const QString &title) const
{
    // A window manager puts each client window into a frame of its own: look one level down too.
    for (Window top : Children(DefaultRootWindow(m_display))) {
        // The top-level itself comes first, which finds windows without a frame. Where several
        // share the title, the one lowest in the stacking order is returned.
        for (Window window : QList<Window> {top} + Children(top)) {
            if (Viewable(window) && Title(window) == title)
                return window;
        }
    }
    return 0;
}

Window XSession::TopLevel(Window window) const
{
    for (;;) {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        // Climbs until the parent is the root. A window that goes away on the climb, or the root
        // itself, ends in a failed query and 0.
        if (parent == root)
            return window;
        window = parent;
    }
}

bool XSession::InFront(Window a, Window b) const
{
    // The root's children stand bottom to top.
    const QList<Window> stacking = Children(DefaultRootWindow(m_display));
    // indexOf gives -1 for a window that has gone, so such an a is never in front, while such a b
    // is behind any a that exists. Two windows with the same top-level give false.
    return stacking.indexOf(TopLevel(a)) > stacking.indexOf(TopLevel(b));
}

QMargins XSession::FrameExtents(Window window) const
{
    // Left, right, top, bottom.
    const QList<unsigned long> extents = Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (extents.size() != 4)
        return {};
    // The property's order differs from that of QMargins, which takes left, top, right, bottom.
    // Extents of 1, 2, 20, 5 become QMargins(1, 20, 2, 5).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

QRect XSession::ClientGeometry(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The x and y in attributes are relative to the parent, which is the frame for a managed
    // window; translating the window's own origin gives its place on the root.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

Window XSession::Active() const
{
    if (HasWindowManager()) {
        const QList<unsigned long> active
            = Property(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
        return active.size() == 1 ? active.first() : 0;
    }
    Window focus = 0;
    int revert = 0;
    // Without a window manager the focus may also be None (0) or PointerRoot (1), neither of which
    // is a real window.
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

QList<QSize> XSession::IconSizes(Window window) const
{
    // Width, height, then width * height pixels, for each size.
    const QList<unsigned long> icon = Property(window, "_NET_WM_ICON", XA_CARDINAL, 1 << 24);
    QList<QSize> sizes;
    // A 16 x 16 icon takes 2 + 256 = 258 values, so the next size is read at index 258. The test
    // on i + 1 makes sure both width and height are there.
    for (qsizetype i = 0; i + 1 < icon.size(); i += 2 + qsizetype(icon[i] * icon[i + 1]))
        sizes << QSize(int(icon[i]), int(icon[i + 1]));
    return sizes;
}

QImage XSession::Capture(const QRect &rect) const
{
    // A rectangle that reaches beyond the screen makes the request fail, and the result is then a
    // null image.
    XImage *shot = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                             unsigned(rect.width()), unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        // Keeps the 24 colour bits and sets the top byte to ff, as Format_RGB32 expects.
        for (int x = 0; x < rect.width(); ++x)
            image.setPixel(x, y, 0xff000000u | (XGetPixel(shot, x, y) & 0xffffffu));
    }
    XDestroyImage(shot);
    return image;
}

void XSession::Settle() const
{
    // With no window manager this round trip is enough, as the server handles each connection's
    // requests in order.
    XSync(m_display, False);
    if (!HasWindowManager())
        return;

    // The window manager handles its requests in order: once it answers one sent now, it has
    // handled every request made before. What it did about them comes back to it as events of
    // its own (focus, for the active window), handled once it answers a second one.
    const Window root = DefaultRootWindow(m_display);
    XSetWindowAttributes attributes {};
    // Has the server report property changes on the probe, which is how the answer is noticed. The
    // probe is never mapped, so nothing appears on the screen.
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(m_display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWEventMask, &attributes);
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // One limit for both requests together, not 10 s for each.
    const QDeadlineTimer deadline(10000);
    for (int request = 0; request < 2; ++request) {
        // Removes the first round's answer before the second request. The deletion raises a
        // PropertyNotify of its own, with state PropertyDelete, which the test below does not take
        // for an answer.
        XDeleteProperty(m_display, probe, extents);
        SendToRoot(probe, "_NET_REQUEST_FRAME_EXTENTS", {});
        bool answered = false;
        while (!answered && !deadline.hasExpired()) {
            XEvent event;
            if (XCheckTypedWindowEvent(m_display, probe, PropertyNotify, &event)) {
                answered
                    = event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue;
                // Goes through all events already received before sleeping: poll watches only the
                // socket and would not wake for an event that Xlib has already read into its
                // queue.
                continue;
            }
            pollfd connection {ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, int(deadline.remainingTime()));
        }
    }
    XDestroyWindow(m_display, probe);
    XSync(m_display, False);
}

void XSession::SendToRoot(Window window, const char *message, const QList<long> &data) const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, message, False);
    event.xclient.format = 32;
    // A client message of format 32 has room for five longs; further ones are ignored.
    for (int i = 0; i < data.size() && i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    // The message goes to the root although its window field names the target. The mask selects
    // clients listening for substructure changes there, the window manager among them.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(m_display, False);
}

void XSession::RequestClose(Window window) const
{
    if (HasWindowManager()) {
        // Source 2: a pager or taskbar, acting for the user.
        SendToRoot(window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
        return;
    }
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask delivers the message to the client that created the window. It is only a
    // request: the program may ask its user first or stay open, so the window can still be there
    // on return.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

void XSession::Minimise(Window window) const
{
    // Both branches leave the window unviewable, so FindWindow does not find it until Restore.
    if (HasWindowManager())
        XIconifyWindow(m_display, window, DefaultScreen(m_display));
    else
        XUnmapWindow(m_display, window);
    XSync(m_display, False);
}

void XSession::Restore(Window window) const
{
    if (HasWindowManager())
        SendToRoot(window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    else
        XMapWindow(m_display, window);
    XSync(m_display, False);
}

void XSession::Resize(Window window, QSize size) const
{
    // A window manager can intercept this and choose another size. XSync then shows only that the
    // server has passed the request on; Settle waits for the window manager as well.
    XResizeWindow(m_display, window, unsigned(size.width()), unsigned(size.height()));
    XSync(m_display, False);
}

Window XSession::CreateCover(const QRect &rect, QRgb colour) const
{
    // Unmanaged, so that a window manager neither moves nor frames it.
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    // Drops the alpha byte and uses the rest as the pixel value directly, which suits a 24-bit
    // screen with red in the high byte. The server paints this background itself, so the cover
    // needs no drawing code.
    attributes.background_pixel = colour & 0xffffffu;
    const Window cover
        = XCreateWindow(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                        unsigned(rect.width()), unsigned(rect.height()), 0, CopyFromParent,
                        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(m_display, cover);
    XSync(m_display, False);
    // The caller removes the cover with Destroy; otherwise it goes when Stop closes the connection
    // that created it.
    return cover;
}

Window XSession::CreatePanel(int width, int rows) const
{
    // A dock: the window manager neither frames nor moves it, and keeps windows off its strut.
    const Window panel = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0,
                                             unsigned(width), unsigned(rows), 0, 0, 0x303030);
    const Atom dock = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(&dock), 1);
    // Left, right, top, bottom; then where along each edge: the top one from 0 to width - 1.
    const long strut[12] {0, 0, rows, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(strut), 12);
    XChangeProperty(m_display, panel, XInternAtom(m_display, "_NET_WM_STRUT", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(strut), 4);
    XMapRaised(m_display, panel);
    XSync(m_display, False);
    return panel;
}

void XSession::SetWorkArea(const QRect &area) const
{
    const long values[4] {area.x(), area.y(), area.width(), area.height()};
    XChangeProperty(m_display, DefaultRootWindow(m_display),
                    XInternAtom(m_display, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(values), 4);
    XSync(m_display, False);
}

QRect XSession::WorkArea() const
{
    const QList<unsigned long> values
        = Property(DefaultRootWindow(m_display), "_NET_WORKAREA", XA_CARDINAL, 4);
    if (values.size() < 4)
        return {};
    return QRect(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
}

void XSession::Destroy(Window window) const
{
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}
