#ifndef TFORM_H
#define TFORM_H

#include "tnotifyevent.h"

#include <QWidget>

// When on, every window class must come with a layout; creating one without is an error.
extern bool RequireDerivedFormResource;

// A window built from its layout by TApplication::CreateForm. Closing it hides it; the application
// ends when its main window closes.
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

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class TApplication;

    bool m_building = true;
    bool m_showWhenBuilt = false;
};

#endif // TFORM_H
