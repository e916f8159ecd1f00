#ifndef QTMEMO_H
#define QTMEMO_H

#include "qtmemodrag.h"
#include "qtmemohistory.h"
#include "tmemo.h"
#include "twidgetset.h"

#include <QPlainTextEdit>

class QMimeData;

// A multi-line text box on Qt. Plain text keeps appending cheap however many lines it holds.
//
// The box is the gate of its text (see docs/text-box.md): every door through which the user's
// text enters or leaves it asks the core (TMemo::Ask) and makes exactly the edit answered, itself
// (Make): keys from one table (qtmemokeys.h), input methods, paste (the clipboard and the X11
// selection), drops, the box's own drag (QtMemoDrag), the context menu, undo and redo from its own
// history (QtMemoHistory), and assistive tools (QtMemoAccessible). What Qt's text control would
// change on its own is switched off: its drag, its undo stack, its editing keys. Every change of
// the document is told to the core's watch.
class QtMemo : public QPlainTextEdit, public TWSMemo
{
    Q_OBJECT

public:
    QtMemo(TMemo &memo, QWidget *parent, const TControlLayout &layout);

    void SetAccessibleText(const std::string &name, const std::string &description) override;
    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;

    // Characters the undo history may hold.
    static constexpr qsizetype HistoryBudget = QtMemoHistory::Budget;

    // A program's text set whole, the undo history emptied.
    void SetText(const QString &text);
    // Asks the core through request's door, and makes the edit it answers; true where made.
    bool Make(const TMemo::TRequest &request, bool typing = false);
    // An assistive tool's or a paste's write of [from, to).
    bool Replace(TMemoDoor door, int from, int to, QStringView text);
    // Undo and redo, through the core; nothing where there is no step or it is refused.
    void Undo();
    void Redo();
    const QtMemoHistory &History() const { return m_history; }

    // For the box's own drag.
    TMemo &Memo() const { return m_memo; }
    // Puts a caret or selection that splits a surrogate pair on whole characters, as the core
    // says, before an edit is made there.
    void MakeSelectionWhole();
    // The selection's plain text, whole characters.
    QMimeData *SelectionData() const;
    // A request for the step undo (or redo) would take; none where there is none.
    std::optional<TMemo::TRequest> StepRequest(bool undo) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Makes an answered edit, recording it as one step of undo.
    void Apply(const TMemo::TDecision &answer, bool typing);
    void Step(bool undo);
    // The key's edit through the core, where it edits; false where it is no editing key.
    bool EditByKey(QKeyEvent *event);

    TMemo &m_memo;
    QtMemoHistory m_history;
    QtMemoDrag m_drag;
    // Who is changing the document now, for the watch.
    TMemoChange m_changing = TMemoChange::Unjudged;
};

#endif // QTMEMO_H
