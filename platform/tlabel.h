#ifndef TLABEL_H
#define TLABEL_H

#include <QLabel>

// A label that paints its own background rather than showing the window's through it.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);
};

#endif // TLABEL_H
