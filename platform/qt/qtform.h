#ifndef QTFORM_H
#define QTFORM_H

#include "twidgetset.h"

#include <QPoint>
#include <QWidget>

class QScreen;
class TForm;

// A window on Qt: a top-level widget whose closing the core decides on.
class QtForm : public QWidget, public TWSForm
{
    Q_OBJECT

public:
    explicit QtForm(TForm &form);

    void SetBounds(const TRect &bounds) override;
    TWSPlacement Placement() const override;
    void MoveFrame(TPoint position) override;
    void SetCaption(const std::string &caption) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Repaint() override;
    void SetTabOrder(const std::vector<TWSControl *> &controls) override;

    TForm &Form() const { return m_form; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The layout's position for the frame, or the nearest that keeps its title bar on the
    // desktop, for the frame as large as it is now known to be.
    QPoint ReachableLayoutPosition() const;
    // Puts the frame's top-left there.
    void PlaceFrame(QPoint position);
    // Follows the changes of a screen's size, place and work area.
    void WatchScreen(QScreen *screen);
    // Tells the core, once the signals of one change have all come, that the desktop changed.
    void DesktopChangedLater();

    TForm &m_form;
    QPoint m_layoutPosition;
    // Until the window is first shown: its frame, and so its size, is known only then.
    bool m_placing = false;
    bool m_desktopChangePending = false;
};

#endif // QTFORM_H
