#ifndef TMEMO_H
#define TMEMO_H

#include <QPlainTextEdit>

// A multi-line text box. Plain text keeps appending cheap however many lines it holds.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);
};

#endif // TMEMO_H
