#ifndef TMEMO_H
#define TMEMO_H

#include <QPlainTextEdit>
#include <QPointer>

class QMessageBox;

// A multi-line text box. Plain text keeps appending cheap however many lines it holds.
//
// Qt lays a line (the text between two line breaks) out whole, and again after every change to it:
// the cost of a keystroke or a blink of the cursor grows with the line's length, faster than
// linearly for a line without spaces. So the box takes no edit from the user that would leave a
// line longer than MaxLineLength characters: a paste or a drop is refused as a whole with a
// message, a key that would lengthen or join lines past it only beeps, and an edit of another kind
// (the context menu's cut and delete, a drag that moves text) is taken back with the message.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    // Measured: a keystroke, shown, in a line this long without spaces costs 2.5 to 5 ms; at
    // 20,000 characters 19 ms, at a million half a second.
    static constexpr int MaxLineLength = 5000;

    explicit TMemo(QWidget *parent = nullptr);

    // Adds text at the end, wherever the user's cursor is; a view that showed the end keeps
    // showing it. Programs may write lines of any length.
    void Append(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The length of the over-long line that replacing what range selects by text would leave, or
    // 0 where the edit is to be made.
    qsizetype OverlongLineAfter(const QTextCursor &range, const QString &text) const;
    // The length of the longest line that replacing what range selects by text would leave.
    qsizetype LongestLineAfter(const QTextCursor &range, const QString &text) const;
    void RefuseLine(qsizetype length);
    void UndoOverlongEdit(int from, int removed, int added);

    QPointer<QMessageBox> m_refusal;
    bool m_appending = false;
    int m_lineCount = 1;
};

#endif // TMEMO_H
