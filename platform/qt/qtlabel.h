#ifndef QTLABEL_H
#define QTLABEL_H

#include "twidgetset.h"

#include <QLabel>

// A label on Qt, with a background colour of its own.
class QtLabel : public QLabel, public TWSLabel
{
    Q_OBJECT

public:
    explicit QtLabel(QWidget *parent);

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void SetCaption(const std::string &caption) override;
    std::string Caption() const override;
};

#endif // QTLABEL_H
