#include "qtform.h"
#include "qtformaccessible.h"
#include "qtstrings.h"
#include "tform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// A window whose layout position leaves its title bar off every screen (a small screen, or one
// scaled up) is one the user can never reach again, so its position gives way there, and only
// there. The title bar is reachable on a screen when the frame's top edge lies within the
// screen's available area (without panels) and the frame lies within it across, or, when the
// frame is wider than the area, starts at its left edge. Otherwise the frame's top-left moves the
// least that makes it so, on the screen the frame overlaps most, else the nearest one. The Win32
// build keeps the same rule with its monitors' work areas.
QPoint Fit(const QRect &frame, const QRect &area)
{
    const int x = frame.width() <= area.width()
        ? std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width())
        : area.left();
    return {x, std::clamp(frame.top(), area.top(), area.bottom())};
}

// The squared distance between two rectangles; 0 where they meet.
qint64 Distance(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

QPoint ReachablePosition(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return frame.topLeft();
    for (const QScreen *screen : screens) {
        if (Fit(frame, screen->availableGeometry()) == frame.topLeft())
            return frame.topLeft();
    }
    // As Windows chooses a monitor for a rectangle: the one it overlaps most, else the nearest.
    const auto overlap = [&frame](const QScreen *screen) {
        const QRect common = frame & screen->geometry();
        return qint64(common.width()) * common.height();
    };
    const auto closer = [&](const QScreen *a, const QScreen *b) {
        const qint64 overlapA = overlap(a), overlapB = overlap(b);
        if (overlapA != overlapB)
            return overlapA > overlapB;
        return Distance(frame, a->geometry()) < Distance(frame, b->geometry());
    };
    const QScreen *best = *std::min_element(screens.begin(), screens.end(), closer);
    return Fit(frame, best->availableGeometry());
}

} // namespace

QtForm::QtForm(TForm &form) : m_form(form)
{
    setObjectName(ToQString(form.Name));
    QtFormAccessible::InstallFactory();
}

void QtForm::SetBounds(const TRect &bounds)
{
    // resize() sizes the client area; move() places the frame where the desktop draws one (the
    // client area without).
    resize(bounds.Width, bounds.Height);
    m_layoutPosition = QPoint(bounds.Left, bounds.Top);
    move(ReachableLayoutPosition());
    m_placing = !isVisible();
}

QPoint QtForm::ReachableLayoutPosition() const
{
    // Before the window is first shown, its frame is not known yet: the client area stands in.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return ReachablePosition(QRect(m_layoutPosition, size().grownBy(frame)));
}

void QtForm::SetCaption(const std::string &caption)
{
    setWindowTitle(ToQString(caption));
}

void QtForm::Show()
{
    show();
    // Once the window shows, the desktop has drawn its frame, and the frame's size is known.
    if (m_placing && windowHandle())
        windowHandle()->installEventFilter(this);
    // On X11 a window whose native window was made early can end up under one shown before it.
    raise();
    activateWindow();
}

bool QtForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_placing && watched == windowHandle() && event->type() == QEvent::Expose
        && windowHandle()->isExposed()) {
        m_placing = false;
        windowHandle()->removeEventFilter(this);
        const QPoint position = ReachableLayoutPosition();
        if (position != pos())
            move(position);
    }
    return QWidget::eventFilter(watched, event);
}

void QtForm::Hide()
{
    hide();
}

bool QtForm::Visible() const
{
    return isVisible();
}

void QtForm::Repaint()
{
    repaint();
}

void QtForm::SetTabOrder(const std::vector<TWSControl *> &controls)
{
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(dynamic_cast<QWidget *>(controls[i - 1]),
                             dynamic_cast<QWidget *>(controls[i]));
    }
}

void QtForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_form.CloseRequested();
}
