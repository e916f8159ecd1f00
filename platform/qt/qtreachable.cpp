#include "qtreachable.h"
#include "reachable.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

TRect ToTRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// How Qt maps a window's frame position to the device's pixels: it scales it from the screen's
// top-left, which both share.
class Mapping
{
public:
    explicit Mapping(const QScreen &screen)
        : m_origin(screen.geometry().topLeft()),
          m_scale(screen.devicePixelRatio() / screen.handle()->devicePixelRatio())
    {
    }

    qreal Scale() const { return m_scale; }
    QPoint ToDevice(QPoint position) const { return (position - m_origin) * m_scale + m_origin; }
    // The positions in Qt's pixels around a position of the device's: at most four.
    QList<QPoint> Around(QPoint device) const
    {
        const QPointF exact = QPointF(device - m_origin) / m_scale + m_origin;
        QList<QPoint> around;
        for (int x : {int(std::floor(exact.x())), int(std::ceil(exact.x()))})
            for (int y : {int(std::floor(exact.y())), int(std::ceil(exact.y()))})
                if (!around.contains(QPoint(x, y)))
                    around.append(QPoint(x, y));
        return around;
    }

private:
    QPoint m_origin;
    qreal m_scale;
};

std::vector<TRect> WorkAreas()
{
    std::vector<TRect> workAreas;
    for (const QScreen *screen : QGuiApplication::screens())
        workAreas.push_back(ToTRect(screen->handle()->availableGeometry()));
    return workAreas;
}

const QPlatformWindow *PlatformWindow(const QWidget &window)
{
    const QWindow *native = window.windowHandle();
    return native ? native->handle() : nullptr;
}

// The screen through which Qt maps a frame whose middle is there, else the window's own.
const QScreen &MappingScreen(const QWidget &window, QPoint middle)
{
    const QScreen *screen = QGuiApplication::screenAt(middle);
    return screen ? *screen : *window.screen();
}

// The screen whose device pixels hold the point, else the window's own.
const QScreen &ScreenOfDevicePoint(const QWidget &window, QPoint device)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->handle()->geometry().contains(device))
            return *screen;
    return *window.screen();
}

} // namespace

QPoint ReachableOnScreens(const QWidget &window, QPoint layoutPosition)
{
    const std::vector<TRect> workAreas = WorkAreas();

    // Before the window is first shown its frame is not known yet: the client area stands in.
    const QPlatformWindow *platform = PlatformWindow(window);
    const QMargins frame = platform ? platform->frameMargins() : QMargins();
    // Qt maps a window's geometry through the screen its middle is on, else its own.
    const QPoint middle = layoutPosition + QPoint(window.width() / 2, window.height() / 2);
    const Mapping mapping(MappingScreen(window, middle));
    const QSize client = platform ? platform->geometry().size() : window.size() * mapping.Scale();
    const QSize size = client.grownBy(frame);

    // Where the core lets the frame stand as it is, at this position in Qt's pixels.
    const auto stands = [&](QPoint position) {
        const QPoint device = mapping.ToDevice(position);
        const TPoint kept = ReachablePosition(ToTRect(QRect(device, size)), frame.top(), workAreas);
        return kept.X == device.x() && kept.Y == device.y();
    };
    if (stands(layoutPosition))
        return layoutPosition;

    // Where the core moves it in device pixels Qt may not put it exactly: the nearest of Qt's
    // positions around that the core lets stand; where none does (a frame wider than the
    // desktop, against a work area's left edge that is not a whole pixel of Qt's), the nearest
    // that leaves the left end and the top on.
    const QPoint layoutDevice = mapping.ToDevice(layoutPosition);
    const TPoint moved
        = ReachablePosition(ToTRect(QRect(layoutDevice, size)), frame.top(), workAreas);
    const QPoint target(moved.X, moved.Y);
    const auto rank = [&](QPoint position) {
        const QPoint device = mapping.ToDevice(position);
        const bool on = device.x() >= target.x() && device.y() >= target.y();
        return std::tuple(!stands(position), !on, (device - target).manhattanLength());
    };
    const QList<QPoint> around = mapping.Around(target);
    return *std::min_element(around.begin(), around.end(),
                             [&](QPoint a, QPoint b) { return rank(a) < rank(b); });
}

TWSPlacement PlacementOnScreens(const QWidget &window)
{
    TWSPlacement placement;
    placement.WorkAreas = WorkAreas();
    const QPlatformWindow *platform = PlatformWindow(window);
    const QMargins frame = platform ? platform->frameMargins() : QMargins();
    placement.TitleHeight = frame.top();
    if (platform && window.isVisible()) {
        // The platform window has its client area and frame in the device's pixels already.
        placement.Frame = ToTRect(platform->geometry().marginsAdded(frame));
        return placement;
    }
    // A hidden window's place is the widget's, which it takes when it shows (QtForm::PlaceFrame).
    const QPoint middle = window.pos() + QPoint(window.width() / 2, window.height() / 2);
    const Mapping mapping(MappingScreen(window, middle));
    placement.Frame = ToTRect(
        QRect(mapping.ToDevice(window.pos()), (window.size() * mapping.Scale()).grownBy(frame)));
    return placement;
}

QPoint FramePositionFor(const QWidget &window, TPoint device)
{
    const QPoint target(device.X, device.Y);
    const Mapping mapping(ScreenOfDevicePoint(window, target));
    const auto rank = [&](QPoint position) {
        const QPoint at = mapping.ToDevice(position);
        const bool on = at.x() >= target.x() && at.y() >= target.y();
        return std::tuple(!on, (at - target).manhattanLength());
    };
    const QList<QPoint> around = mapping.Around(target);
    return *std::min_element(around.begin(), around.end(),
                             [&](QPoint a, QPoint b) { return rank(a) < rank(b); });
}
