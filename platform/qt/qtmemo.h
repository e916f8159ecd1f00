#ifndef QTMEMO_H
#define QTMEMO_H

#include "twidgetset.h"

#include <QPlainTextEdit>
#include <QPointer>

class QMessageBox;

// A multi-line text box on Qt, under the line rule of linerule.h. Plain text keeps appending cheap
// however many lines it holds.
//
// Every way the user's text enters or leaves the box is checked before the edit, on exactly the
// text that goes in: typed keys and input-method text, the keys that delete, cut, paste (the
// clipboard and the X11 selection), drops from outside and moves inside, the context menu, undo
// and redo. A refused edit changes nothing: a key only beeps, a paste, a drop, an undo or a redo
// says why in a message, and the context menu offers no entry that would be refused.
class QtMemo : public QPlainTextEdit, public TWSMemo
{
    Q_OBJECT

public:
    QtMemo(QWidget *parent, const TControlLayout &layout);

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;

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
    // Whether taking the selection away (cut, delete, a drag that moves it) would be refused.
    bool RemovingSelectionRefused() const;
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

#endif // QTMEMO_H
