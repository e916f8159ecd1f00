#ifndef TMEMO_H
#define TMEMO_H

#include <QPlainTextEdit>

// A multi-line text box. Plain text keeps appending cheap however many lines it holds.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

    // Adds text at the end, wherever the user's cursor is; a view that showed the end keeps
    // showing it.
    void Append(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

#endif // TMEMO_H
