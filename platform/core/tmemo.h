#ifndef TMEMO_H
#define TMEMO_H

#include "linerule.h"
#include "tcontrol.h"
#include "twidgetset.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The doors through which edits reach a text box. Each edit comes through one.
enum class TMemoDoor {
    // Typed characters (Enter and Tab included), Backspace, Delete and the keys that delete a
    // word or to a line's end, and cut by key.
    Key,
    // An input method's committed text, and the text it replaces or deletes around the caret.
    InputMethod,
    // Paste: the clipboard by keys or menu, the selection by middle click.
    Paste,
    // Text dropped from another program, or from the box's own drag where it became a copy.
    Drop,
    // The box's own drag dropped inside it: its text moved.
    Move,
    // The box's own drag dropped in another program as a move: its text taken away.
    DragOut,
    // The context menu's entries (cut, delete, a Unicode control character).
    ContextMenu,
    // Undo and redo, by key or menu.
    Undo,
    // An assistive tool writing through the desktop's accessibility interface, or another
    // program writing into the box.
    AssistiveTool,
};

// What the core says of one edit: make it, or refuse it quietly (a beep) or with the notice that
// says why (TMemo::RefusalMessage). Which refusals are quiet is decided once, in TMemo::Refusal.
enum class TMemoVerdict {
    Make,
    RefuseQuietly,
    RefuseWithMessage,
};

// What a key that deletes takes where the selection is empty.
enum class TMemoErase {
    // Only the selection (nothing where it is empty): cut, clear.
    Selection,
    // The character or line break before the caret (Backspace), or after it (Delete).
    Backward,
    Forward,
};

// Who made a change of the box's text, as the box tells its watch (TMemo::Changed).
enum class TMemoChange {
    // Made exactly as TMemo::Ask answered.
    Judged,
    // A program's write (TMemo::Append), under no rule.
    Program,
    // Anything else: a door the box does not guard.
    Unjudged,
};

// A multi-line text box that the user may type in. No edit by the user may leave a line longer
// than MaxLineLength characters, nor half a character (see linerule.h); programs may write lines
// of any length. See docs/text-box.md.
//
// The box is the gate of every edit: the widget set asks once per door (Ask) before the edit and
// makes exactly the edit answered, or none; the box beeps or shows its notice itself. Positions
// count the UTF-16 units of the text as the native control holds it.
class TMemo : public TControl
{
public:
    static constexpr const char *Kind = "TMemo";
    static constexpr std::size_t MaxLineLength = LineRule::MaxLineLength;

    // What the box says of one edit: the edit to make (whole characters), the length of the
    // over-long line that would refuse it (0 where none), and the verdict.
    struct TDecision
    {
        LineRule::TEdit Edit;
        std::size_t Overlong = 0;
        TMemoVerdict Verdict = TMemoVerdict::Make;
        // A move's text taken away first (empty for any other edit); Edit is then in the text
        // after that removal.
        LineRule::TSpan Remove;

        bool Allowed() const { return Verdict == TMemoVerdict::Make; }
    };

    // A drop: the text to insert, and for a move the carried text to take away first.
    struct TDropDecision
    {
        TDecision Insert;
        // Where the moved text is taken from (empty for a copy), in the text before the drop;
        // Insert's range is in the same text.
        LineRule::TSpan Remove;
    };

    // What the box's own drag carries: the range and text as the drag started.
    struct TCarried
    {
        LineRule::TSpan Range;
        std::u16string Text;
    };

    // One step of undo or redo, as the widget set saw it taken: the whole lines it changed,
    // before and after.
    struct TStep
    {
        std::u16string Before;
        std::u16string After;
    };

    // One door's request: the door, the caret or selection (or the range the door replaces, in
    // either order) and the text that comes through it (empty for a deletion).
    struct TRequest
    {
        TMemoDoor Door = TMemoDoor::Key;
        LineRule::TSpan Selection;
        std::u16string Text;
        TMemoErase Erase = TMemoErase::Selection;
        // The box's own drag: dropped inside the box (Drop or Move) it moves what it carried, or
        // copies where that is no longer there unchanged; dropped as a move in another program
        // (DragOut) it takes its text away.
        const TCarried *Carried = nullptr;
    };

    // Which entries of the context menu would make a refused edit, for the selection.
    struct TMenuRefusals
    {
        bool Cut = false;
        bool Delete = false;
        // Typing one character over the selection (the menu of Unicode control characters).
        bool TypeCharacter = false;
        bool Undo = false;
        bool Redo = false;
    };

    TMemo(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet);
    ~TMemo() override;

    // Adds text at the end, wherever the user's cursor is.
    void Append(const std::string &text);
    std::string Text() const;

    // The gate: the edit request's door may make, whole characters, or none, where the box has
    // beeped and, for a refusal that says why, shown its notice. A move (Remove not empty) takes
    // Remove away first and makes the edit in the text after.
    std::optional<TDecision> Ask(const TRequest &request);
    // A change known by its result alone (a step of the native control's own undo): whether it
    // may be made; where not, the box has beeped and shown its notice.
    bool AskStep(const TStep &step);
    // The decision on request, without beeping or showing anything: the context menu's entries,
    // whether a drag may offer a move.
    TDecision Judge(const TRequest &request) const;

    // The watch: the widget set tells it of every change of the text, after it is made (in the
    // text after it: removed units at from replaced by added). A change that slipped past the gate
    // (Unjudged), or one that left a line over the rule or half a character, is reported to the
    // process's watch; where none is set (the released program) this does nothing at all.
    void Changed(std::size_t from, std::size_t removed, std::size_t added, TMemoChange change);
    // Where the watch reports, for the tests; empty, the default, for none.
    static void SetWatch(std::function<void(const std::string &report)> report);

    // The caret or selection [from, to) on whole characters: a caret inside a surrogate pair
    // stands after it, a selection that splits one takes it whole.
    LineRule::TSpan WholeSelection(std::size_t from, std::size_t to) const;
    // The decisions Judge takes, door by door.
    //
    // Replacing [from, to) by text: typing, pasting, dropping, an input method's or an assistive
    // tool's write.
    TDecision Replace(TMemoDoor door, std::size_t from, std::size_t to,
                      std::u16string_view text) const;
    // Backspace (backward) or Delete: the selection [from, to), or where it is empty the character
    // or line break beside it.
    TDecision Delete(TMemoDoor door, std::size_t from, std::size_t to, bool backward) const;
    // A drop of text at position at. carried is the box's own drag, dropped as a move; none for a
    // copy or another program's text. The move is made only where the carried text is still there
    // unchanged; otherwise it becomes a copy of the text dropped.
    TDropDecision Drop(std::size_t at, std::u16string_view text,
                       const TCarried *carried = nullptr) const;
    // The box's own drag, dropped as a move in another program: takes away exactly what it
    // carried, only where it is still there unchanged (otherwise it was a copy).
    TDecision TakeCarried(const TCarried &carried) const;
    // A step of undo or redo, known by its result alone.
    static TDecision UndoStep(const TStep &step);
    // A change known by its result alone (a step of undo or redo), given the text before and
    // after it, or the same whole lines of both; 0 where it may be made.
    static std::size_t OverlongAfterChange(std::u16string_view before, std::u16string_view after);
    // One UTF-16 unit typed alone: the character to judge and type, empty while a surrogate
    // pair's first half waits for its second.
    std::u16string Typed(char16_t unit);
    // undo and redo are the steps that would be taken, where there are any.
    TMenuRefusals RefusedMenuEntries(std::size_t from, std::size_t to, const TStep *undo,
                                     const TStep *redo) const;
    // The same, with the steps as the requests that would take them.
    TMenuRefusals RefusedMenuEntries(std::size_t from, std::size_t to,
                                     const TRequest *undo = nullptr,
                                     const TRequest *redo = nullptr) const;
    // Why an edit that would make a line of overlong characters was refused, with counts as the
    // user's locale writes them.
    std::string RefusalMessage(std::size_t overlong) const;
    // Whether a refusal through door is quiet (a beep) or says why.
    static TMemoVerdict Refusal(TMemoDoor door);

    TWSControl &Handle() const override;

private:
    // Whether the carried text still stands, unchanged, where the drag took it.
    bool StillThere(const TCarried &carried) const;
    // Replacing [from, to) by text, judged on lines, the whole lines that hold both.
    static TDecision Decide(TMemoDoor door, const TMemoLines &lines, std::size_t from,
                            std::size_t to, std::u16string_view text);

    // Beeps, and where the decision says why, shows it.
    void Refuse(const TDecision &decision);

    TWidgetSet &m_widgetSet;
    std::unique_ptr<TWSMemo> m_handle;
    // The notice of the box's window, made at the first refusal that says why.
    std::unique_ptr<TWSNotice> m_notice;
    LineRule::TTypedUnits m_typedUnits;
    // The longest line the last answered edit may leave (for the watch).
    std::size_t m_allowedLine = LineRule::MaxLineLength;
};

#endif // TMEMO_H
