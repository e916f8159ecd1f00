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
// line longer than MaxLineLength characters, unless that line was as long before the edit (a
// longer line a program wrote can still be shortened).
//
// Every way the user's text enters or leaves the box is checked before the edit, on exactly the
// text that goes in: typed keys and input-method text, the keys that delete, cut, paste (the
// clipboard and the X11 selection), drops from outside and moves inside, the context menu, undo
// and redo. A refused edit changes nothing: a key only beeps, a paste, a drop, an undo or a redo
// says why in a message, and the context menu offers no entry that would be refused.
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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The length of the over-long line that replacing what range selects by text would leave, or
    // 0 where the edit may be made.
    qsizetype OverlongLineAfter(const QTextCursor &range, QStringView text) const;
    // The same for moving what selection selects to position, where a drop puts it.
    qsizetype OverlongLineAfterMove(const QTextCursor &selection, int position,
                                    QStringView text) const;
    // The same for one step of undo (or redo), found by taking the step and its reverse at once.
    qsizetype OverlongLineAfterStep(bool undo);

    void Undo();
    void Redo();
    void RefuseLine(qsizetype length);

    QPointer<QMessageBox> m_refusal;
    // Whether a drag that the last press may start can only copy: taking its text away from the
    // box would be refused.
    bool m_dragMayOnlyCopy = false;
};

#endif // TMEMO_H
