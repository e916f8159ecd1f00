#ifndef HEADLESSMEMO_H
#define HEADLESSMEMO_H

#include "headlesscontrol.h"
#include "linerule.h"
#include "tmemo.h"

#include <string>

// A text box in memory: its text (UTF-16) and selection, and the doors a user edits it through,
// each asking the core once (TMemo::Ask) and making exactly the edit answered. It keeps no undo
// history.
class HeadlessMemo : public HeadlessNative<TWSMemo>
{
public:
    HeadlessMemo(TMemo &memo, HeadlessForm &form, const TControlLayout &layout);
    ~HeadlessMemo() override;

    void Append(const std::string &text) override;
    std::string Text() const override;
    TMemoLines Lines(std::size_t from, std::size_t to) const override;
    bool TakesFocus() const override { return true; }
    void Paint(std::uint32_t *pixels, int width, int height) override;

    // A program's text set whole (a test's), with the caret at its start.
    void SetUnits(std::u16string text);
    const std::u16string &Units() const { return m_units; }
    // The selection as the user leaves it, anchor and caret (the caret at To), units as given:
    // inside a surrogate pair too, as a box moving one unit at a time leaves it.
    void Select(std::size_t anchor, std::size_t caret);
    LineRule::TSpan Selection() const { return m_selection; }

    // The user's doors.
    // Keys typed: each UTF-16 unit as a keyboard sends it (a line feed is Enter).
    void Type(std::u16string_view units);
    void Backspace() { Erase(TMemoErase::Backward); }
    void Delete() { Erase(TMemoErase::Forward); }
    // Cut by key: the selection goes, whole characters, to the clipboard (returned).
    std::u16string Cut();
    // The selection deleted by the box's own command.
    void Clear() { Erase(TMemoErase::Selection); }
    // The clipboard's text pasted over the selection.
    void Paste(std::u16string_view clipboard);
    // An input method's committed text over the selection.
    void Commit(std::u16string_view text);
    // Another program's text dropped at a position.
    void Drop(std::size_t at, std::u16string_view text);
    // An assistive tool writing [from, to) as text.
    void Write(std::size_t from, std::size_t to, std::u16string_view text);

private:
    void Erase(TMemoErase erase);
    // Asks the core through door, and makes what it answers; true where made.
    bool Make(TMemoDoor door, LineRule::TSpan selection, std::u16string_view text,
              TMemoErase erase = TMemoErase::Selection);
    void Replace(LineRule::TSpan range, std::u16string_view text, TMemoChange change);

    TMemo &m_memo;
    std::u16string m_units;
    LineRule::TSpan m_selection;
};

#endif // HEADLESSMEMO_H
