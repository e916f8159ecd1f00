#include "qtform.h"
#include "qtreachable.h"
#include "qtstrings.h"
#include "qtwidget.h"
#include "tform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

QtForm::QtForm(TForm &form) : m_form(form)
{
    setObjectName(ToQString(form.Name));
    // A monitor added, removed or resized, or a panel that changes a work area: the window,
    // shown or hidden, may have lost its title bar to it. A removed screen's signals go with it.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        WatchScreen(screen);
        DesktopChangedLater();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtForm::DesktopChangedLater);
    for (QScreen *screen : QGuiApplication::screens())
        WatchScreen(screen);
}

void QtForm::WatchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtForm::DesktopChangedLater);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtForm::DesktopChangedLater);
}

void QtForm::DesktopChangedLater()
{
    // One change comes as several signals (a screen removed, the others' geometries, their work
    // areas), and Qt moves its windows off a removed screen after telling of it: the core looks
    // once they all have come.
    if (m_desktopChangePending)
        return;
    m_desktopChangePending = true;
    QTimer::singleShot(0, this, [this] {
        m_desktopChangePending = false;
        m_form.DesktopChanged();
    });
}

TWSPlacement QtForm::Placement() const
{
    return PlacementOnScreens(*this);
}

void QtForm::MoveFrame(TPoint position)
{
    PlaceFrame(FramePositionFor(*this, position));
}

void QtForm::SetBounds(const TRect &bounds)
{
    // resize() sizes the client area; move() places the frame where the desktop draws one (the
    // client area without).
    resize(bounds.Width, bounds.Height);
    m_layoutPosition = QPoint(bounds.Left, bounds.Top);
    PlaceFrame(ReachableLayoutPosition());
    m_placing = !isVisible();
}

void QtForm::PlaceFrame(QPoint position)
{
    // Once the window has its native window, QWidget::move() would place the client area inside
    // the frame's edges rounded to Qt's pixels (at scale 1.5, a 1-pixel edge is 1): the frame's
    // own position, scaled, is where the reachable position was reckoned. A hidden window's
    // platform window does not tell the widget that it moved: the widget keeps the position, and
    // gives it to the window when it shows.
    QWindow *window = windowHandle();
    if (window && isVisible())
        window->setFramePosition(position);
    else
        move(position);
}

QPoint QtForm::ReachableLayoutPosition() const
{
    return ReachableOnScreens(*this, m_layoutPosition);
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
            PlaceFrame(position);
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
        QWidget::setTabOrder(Native(*controls[i - 1]), Native(*controls[i]));
    }
}

void QtForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_form.CloseRequested();
}
