#ifndef QTMEMO_H
#define QTMEMO_H

#include "tmemo.h"
#include "twidgetset.h"

#include <QPlainTextEdit>
#include <QPointer>

#include <optional>

class QMessageBox;

// A multi-line text box on Qt. Plain text keeps appending cheap however many lines it holds.
//
// Each door through which the user's text enters or leaves the box asks the core's TMemo before
// the edit, on exactly the text that goes in, and does as its verdict says: typed keys and the
// keys that delete, input methods (committed text and the text they replace around the caret),
// paste (the clipboard and the X11 selection), drops from outside and moves inside, drags out,
// the context menu, undo and redo, and assistive tools (QtMemoAccessible).
//
// The undo history holds at most HistoryBudget characters (what its steps removed and added):
// Qt's document can only forget its history whole, so an edit that would take it past the budget
// forgets the steps before it first; an edit larger than the budget leaves no history at all.
class QtMemo : public QPlainTextEdit, public TWSMemo
{
    Q_OBJECT

public:
    QtMemo(TMemo &memo, QWidget *parent, const TControlLayout &layout);

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;

    // Characters the undo history may hold: a few megabytes of text.
    static constexpr int HistoryBudget = 4'000'000;

    // Makes the edit the core allows, as an assistive tool or a paste asks, or refuses it as the
    // core says; true when made.
    bool Replace(TMemoDoor door, int from, int to, QStringView text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Does as the verdict says: true where the edit is to be made, else beeps and, where the core
    // says so, shows why.
    bool Obey(const TMemo::TDecision &decision);
    // Puts a caret or selection that splits a surrogate pair on whole characters, as the core
    // says, before an edit is made there.
    void MakeSelectionWhole();
    // One step of undo (or redo) as it would change the text, found by taking the step and its
    // reverse at once; none where there is no step.
    std::optional<TMemo::TStep> PeekStep(bool undo);
    void Undo();
    void Redo();
    void RefuseLine(std::size_t length);
    // The box's own drag, run here so that a move out takes away exactly what it carried.
    void StartDrag();
    // Keeps the undo history within HistoryBudget; added is the size of the edit about to be made.
    void ForgetHistoryBefore(qsizetype added);
    // Lets the document give back the characters its forgotten history held.
    void Compact();

    TMemo &m_memo;
    QPointer<QMessageBox> m_refusal;
    // Where the button went down on the selection, which may start a drag.
    std::optional<QPoint> m_dragStart;
    // What the running drag carries.
    std::optional<TMemo::TCarried> m_carried;
    bool m_carriedMoves = false;
    // Characters the undo history holds; not counted while a step is taken or looked at.
    qsizetype m_history = 0;
    bool m_takingStep = false;
    bool m_compacting = false;
};

#endif // QTMEMO_H
