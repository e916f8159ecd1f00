#include "qtform.h"
#include "qtstrings.h"
#include "qtwidget.h"
#include "reachable.h"
#include "tform.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

TRect ToTRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

QtForm::QtForm(TForm &form) : m_form(form)
{
    setObjectName(ToQString(form.Name));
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
    std::vector<TScreen> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.push_back({ToTRect(screen->geometry()), ToTRect(screen->availableGeometry())});
    const TPoint position = ReachablePosition(
        ToTRect(QRect(m_layoutPosition, size().grownBy(frame))), frame.top(), screens);
    return {position.X, position.Y};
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
        QWidget::setTabOrder(Native(*controls[i - 1]), Native(*controls[i]));
    }
}

void QtForm::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_form.CloseRequested();
}
