#ifndef QTFORM_H
#define QTFORM_H

#include "twidgetset.h"

#include <QWidget>

class TForm;

// A window on Qt: a top-level widget whose closing the core decides on.
class QtForm : public QWidget, public TWSForm
{
    Q_OBJECT

public:
    explicit QtForm(TForm &form);

    void SetBounds(const TRect &bounds) override;
    void SetCaption(const std::string &caption) override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Repaint() override;
    void SetTabOrder(const std::vector<TWSControl *> &controls) override;

    TForm &Form() const { return m_form; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TForm &m_form;
};

#endif // QTFORM_H
