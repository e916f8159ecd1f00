#ifndef QTNOTICE_H
#define QTNOTICE_H

#include "twidgetset.h"

#include <QObject>
#include <QPointer>

class QMessageBox;
class QWidget;

// A notice on Qt: a message box of its own, owned by its window so that the desktop keeps it in
// front of it, modal to nothing, and closed when that window hides.
class QtNotice : public QObject, public TWSNotice
{
    Q_OBJECT

public:
    explicit QtNotice(QWidget *owner);
    ~QtNotice() override;

    void Show(const std::string &text) override;
    bool Visible() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    // Qt deletes it with its window, should the window go first.
    QPointer<QMessageBox> m_box;
};

#endif // QTNOTICE_H
