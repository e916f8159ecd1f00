#ifndef TMEMO_H
#define TMEMO_H

#include "linerule.h"
#include "tcontrol.h"

#include <memory>
#include <string>
#include <string_view>

class TWidgetSet;
class TWSMemo;
struct TMemoLines;

// A multi-line text box that the user may type in. No edit by the user may leave a line longer
// than MaxLineLength characters, nor half a character (see linerule.h); programs may write lines
// of any length.
//
// The box decides every edit the user makes, whichever door of the desktop it comes through; the
// widget set asks before the edit and makes it only as allowed (see TWSMemo). Positions count the
// UTF-16 units of the text as the native control holds it.
class TMemo : public TControl
{
public:
    static constexpr const char *Kind = "TMemo";
    static constexpr std::size_t MaxLineLength = LineRule::MaxLineLength;

    // What the box says of one edit: the edit to make (whole characters), or the length of the
    // over-long line that refuses it.
    struct TDecision
    {
        LineRule::TEdit Edit;
        std::size_t Overlong = 0;

        bool Allowed() const { return Overlong == 0; }
    };

    // Which entries of the context menu would make a refused edit, for the selection.
    struct TMenuRefusals
    {
        bool Cut = false;
        bool Delete = false;
        // Typing one character over the selection (the menu of Unicode control characters).
        bool TypeCharacter = false;
    };

    TMemo(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet);
    ~TMemo() override;

    // Adds text at the end, wherever the user's cursor is.
    void Append(const std::string &text);
    std::string Text() const;

    // Replacing [from, to) by text: typing, pasting, dropping, an input method's or an assistive
    // tool's write.
    TDecision Replace(std::size_t from, std::size_t to, std::u16string_view text) const;
    // Backspace (backward) or Delete: the selection [from, to), or where it is empty the character
    // or line break beside it.
    TDecision Delete(std::size_t from, std::size_t to, bool backward) const;
    // Moving [from, to) to position at, as a drag inside the box does; 0 where it may be made.
    std::size_t OverlongAfterMove(std::size_t from, std::size_t to, std::size_t at) const;
    // A change known by its result alone (a step of undo or redo), given the text before and
    // after it, or the same whole lines of both; 0 where it may be made.
    static std::size_t OverlongAfterChange(std::u16string_view before, std::u16string_view after);
    // One UTF-16 unit typed alone: the character to judge and type, empty while a surrogate
    // pair's first half waits for its second.
    std::u16string Typed(char16_t unit);
    TMenuRefusals RefusedMenuEntries(std::size_t from, std::size_t to) const;
    // Why an edit that would make a line of overlong characters was refused, with counts as the
    // user's locale writes them.
    std::string RefusalMessage(std::size_t overlong) const;

    TWSControl &Handle() const override;

private:
    // Replacing [from, to) by text, judged on lines, the whole lines that hold both.
    static TDecision Decide(const TMemoLines &lines, std::size_t from, std::size_t to,
                            std::u16string_view text);

    TWidgetSet &m_widgetSet;
    std::unique_ptr<TWSMemo> m_handle;
    LineRule::TTypedUnits m_typedUnits;
};

#endif // TMEMO_H
