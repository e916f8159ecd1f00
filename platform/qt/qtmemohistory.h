#ifndef QTMEMOHISTORY_H
#define QTMEMOHISTORY_H

#include <QString>

#include <deque>
#include <vector>

// The text box's undo history, kept by the box itself rather than by Qt's document, so that each
// step is known before it is taken and nothing is taken to look at it. It holds at most Budget
// characters (what its steps removed and added, undo and redo together): an edit that would take
// it past the budget forgets the oldest steps first, never the edit itself; an edit larger than
// the budget leaves no history at all. See docs/text-box.md.
class QtMemoHistory
{
public:
    // Characters the history may hold: a few megabytes of text.
    static constexpr qsizetype Budget = 4'000'000;

    // One step: at At, Removed was replaced by Added (block breaks as QTextCursor gives them).
    struct Step
    {
        int At = 0;
        QString Removed;
        QString Added;
    };

    // An edit about to be made. typing joins it to the step before where both only typed
    // characters on one line, this one right after that one.
    void Record(int at, QString removed, QString added, bool typing);
    // The step undo would take back, and the one redo would bring back; nullptr for none.
    const Step *ToUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const Step *ToRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
    // The step was taken back, or brought back.
    void Undone();
    void Redone();
    void Clear();
    // Characters held.
    qsizetype Size() const { return m_size; }

private:
    static qsizetype SizeOf(const Step &step) { return step.Removed.size() + step.Added.size(); }

    std::deque<Step> m_undo;
    std::vector<Step> m_redo;
    qsizetype m_size = 0;
    // Whether the last step recorded was typing that the next may join.
    bool m_typing = false;
};

#endif // QTMEMOHISTORY_H
