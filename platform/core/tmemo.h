#ifndef TMEMO_H
#define TMEMO_H

#include "linerule.h"
#include "tcontrol.h"
#include "twidgetset.h"

#include <memory>
#include <string>
#include <string_view>

// A multi-line text box that the user may type in. No edit by the user may leave a line longer
// than MaxLineLength characters, nor half a character (see linerule.h); programs may write lines
// of any length.
//
// The box decides every edit the user makes, whichever door of the desktop it comes through, with
// one verdict (see TWSMemo): the widget set asks before the edit and does what it is told.
// Positions count the UTF-16 units of the text as the native control holds it.
class TMemo : public TControl
{
public:
    static constexpr const char *Kind = "TMemo";
    static constexpr std::size_t MaxLineLength = LineRule::MaxLineLength;

    // What the box says of one edit: the edit to make (whole characters), the length of the
    // over-long line that would refuse it (0 where none), and what the widget set does.
    struct TDecision
    {
        LineRule::TEdit Edit;
        std::size_t Overlong = 0;
        TMemoVerdict Verdict = TMemoVerdict::Make;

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

    // The caret or selection [from, to) on whole characters: a caret inside a surrogate pair
    // stands after it, a selection that splits one takes it whole.
    LineRule::TSpan WholeSelection(std::size_t from, std::size_t to) const;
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
    TMenuRefusals RefusedMenuEntries(std::size_t from, std::size_t to, const TStep *undo = nullptr,
                                     const TStep *redo = nullptr) const;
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

    TWidgetSet &m_widgetSet;
    std::unique_ptr<TWSMemo> m_handle;
    LineRule::TTypedUnits m_typedUnits;
};

#endif // TMEMO_H
