#ifndef TFORM_H
#define TFORM_H

#include "tnotifyevent.h"

#include <QWidget>

// A window built from its layout by TApplication::CreateForm. Closing the main window terminates
// the application; closing any other window only hides it.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TNotifyEvent OnCreate MEMBER OnCreate)

public:
    explicit TForm(QWidget *parent = nullptr);

    // Makes the window visible; while the window is still being built, this takes effect as soon
    // as its construction completes.
    void Show();

    TNotifyEvent OnCreate;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TApplication;

    bool m_building = true;
    bool m_showWhenBuilt = false;
};

#endif // TFORM_H
