#ifndef TLABEL_H
#define TLABEL_H

#include <QLabel>

// A label with a background colour of its own: it neither shows the window through it nor
// follows a change of the window's colour.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent = nullptr);
};

#endif // TLABEL_H
