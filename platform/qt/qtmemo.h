#ifndef QTMEMO_H
#define QTMEMO_H

#include "twidgetset.h"

#include <QPlainTextEdit>
#include <QPointer>

class QMessageBox;

// A multi-line text box on Qt. Plain text keeps appending cheap however many lines it holds.
//
// Each door through which the user's text enters or leaves the box asks the core's TMemo before
// the edit, on exactly the text that goes in: typed keys and the keys that delete, input methods
// (committed text and the text they replace around the caret), paste (the clipboard and the X11
// selection), drops from outside and moves inside, drags out, the context menu, undo and redo,
// and assistive tools (QtMemoAccessible). A refused edit changes nothing: a key only beeps, any
// other edit says why in a message, and the context menu offers no entry that would be refused.
class QtMemo : public QPlainTextEdit, public TWSMemo
{
    Q_OBJECT

public:
    QtMemo(TMemo &memo, QWidget *parent, const TControlLayout &layout);

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;

    // Makes the edit the core allows, as an assistive tool or a paste asks, or says why it
    // refuses it; true when made.
    bool Replace(int from, int to, QStringView text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The length of the over-long line that replacing what range selects by text would leave, or
    // 0 where the edit may be made.
    std::size_t OverlongAfter(const QTextCursor &range, QStringView text) const;
    // The same for one step of undo (or redo), found by taking the step and its reverse at once.
    std::size_t OverlongAfterStep(bool undo);
    void Undo();
    void Redo();
    void RefuseLine(std::size_t length);

    TMemo &m_memo;
    QPointer<QMessageBox> m_refusal;
};

#endif // QTMEMO_H
