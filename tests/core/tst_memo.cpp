#include "headlessmemo.h"
#include "headlesswidgetset.h"
#include "memowalk.h"
#include "tapplication.h"
#include "tmemo.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class TProbe_Form;
// Shared by the tests of this file: CreateForm fills it, Fixture takes the memo from it, and the
// fixture's destructor sets it back to null for the next test.
TProbe_Form *Probe_Form = nullptr;

class TProbe_Form : public TForm
{
public:
    TMemo *Memo1 = nullptr;

protected:
    // Both names have to match the layout that Fixture registers: the form's class is its key
    // there, and Memo1 is the name of its one control.
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TProbe_Form");
        binder.Control("Memo1", Memo1);
    }
};

// A text box on the stand-in widget set, whose text the tests set.
struct Fixture
{
    Fixture()
    {
        auto set = std::make_unique<HeadlessWidgetSet>();
        widgetSet = set.get();
        widgetSet->layouts["TProbe_Form"]
            = Ui({Widget("TMemo", "Memo1", {Geometry(5, 5, 100, 80)})});
        application = std::make_unique<TApplication>(std::move(set));
        application->CreateForm(Probe_Form);
        memo = Probe_Form->Memo1;
        box = &static_cast<HeadlessMemo &>(memo->Handle());
    }
    ~Fixture()
    {
        application.reset();
        Probe_Form = nullptr;
    }

    HeadlessWidgetSet *widgetSet = nullptr;
    std::unique_ptr<TApplication> application;
    TMemo *memo = nullptr;
    HeadlessMemo *box = nullptr;
};

// One line without a break. Tests give neighbouring lines different letters where it helps to tell
// them apart.
std::u16string Line(std::size_t length, char16_t c = u'a')
{
    return std::u16string(length, c);
}

// One character but two units, a high half and a low half. Positions and line lengths count units,
// so it uses up two of a line's 5,000.
const std::u16string Smile = u"\U0001F600";

} // namespace

TEST_CASE_FIXTURE(Fixture, "an edit is judged on the lines it touches and made of whole characters")
{
    const std::size_t limit = TMemo::MaxLineLength;
    struct Case
    {
        const char *name;
        std::u16string text;
        std::size_t from, to;
        std::u16string typed;
        LineRule::TEdit edit;
        std::size_t overlong;
    };
    const std::u16string paired = u"ab" + Smile + u"cd";
    const Case cases[] = {
        {"typing in a short line", u"x\nabc\ny", 3, 3, u"Z", {{3, 3}, u"Z"}, 0},
        {"the lines around count, not the text's longest",
         Line(limit + 10) + u"\n" + Line(10),
         limit + 12,
         limit + 12,
         u"Z",
         {{limit + 12, limit + 12}, u"Z"},
         0},
        {"an emoji at the limit is refused whole",
         Line(limit - 1),
         limit - 1,
         limit - 1,
         Smile,
         {{limit - 1, limit - 1}, Smile},
         limit + 1},
        {"an emoji over one character at the limit",
         Line(limit),
         10,
         11,
         Smile,
         {{10, 11}, Smile},
         limit + 1},
        {"a range that splits a pair is widened", paired, 3, 5, u"", {{2, 5}, u""}, 0},
        {"a range that ends inside a pair is widened", paired, 0, 3, u"x", {{0, 4}, u"x"}, 0},
        {"an insert inside a pair goes after it", paired, 3, 3, u"x", {{4, 4}, u"x"}, 0},
        {"an insert of nothing inside a pair takes nothing", paired, 3, 3, u"", {{4, 4}, u""}, 0},
        {"an insert inside a pair at the end of the text",
         u"x" + Smile,
         2,
         2,
         u"b",
         {{3, 3}, u"b"},
         0},
        {"a line break typed inside a pair", paired, 3, 3, u"\n", {{4, 4}, u"\n"}, 0},
        {"an emoji inside a pair at the limit is refused whole",
         Line(limit - 2) + Smile,
         limit - 1,
         limit - 1,
         Smile,
         {{limit, limit}, Smile},
         limit + 2},
        {"lone halves in the text go in as replacement characters",
         u"ab",
         1,
         1,
         u"\xd83d-\xde00",
         {{1, 1}, u"\ufffd-\ufffd"},
         0},
        {"a pair in the text stays", u"ab", 1, 1, Smile, {{1, 1}, Smile}, 0},
        {"joining two lines",
         Line(3000) + u"\r\n" + Line(3000),
         3000,
         3002,
         u"",
         {{3000, 3002}, u""},
         6000},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        box->SetUnits(c.text);
        const TMemo::TDecision decision = memo->Replace(TMemoDoor::Paste, c.from, c.to, c.typed);
        CHECK(decision.Overlong == c.overlong);
        CHECK(decision.Allowed() == (c.overlong == 0));
        CHECK(decision.Edit == c.edit);
    }
}

TEST_CASE_FIXTURE(Fixture, "Backspace and Delete take a whole character or line break")
{
    struct Case
    {
        const char *name;
        std::u16string text;
        std::size_t from, to;
        bool backward;
        LineRule::TSpan taken;
        std::size_t overlong;
    };
    const std::u16string joined = Line(3000) + u"\r\n" + Line(3000);
    const Case cases[] = {
        {"a character", u"abc", 2, 2, true, {1, 2}, 0},
        {"a pair before the caret", u"a" + Smile, 3, 3, true, {1, 3}, 0},
        {"a pair after the caret", u"a" + Smile, 1, 1, false, {1, 3}, 0},
        {"CR LF before the caret", u"a\r\nb", 3, 3, true, {1, 3}, 0},
        {"CR LF after the caret", u"a\r\nb", 1, 1, false, {1, 3}, 0},
        {"nothing at the start", u"ab", 0, 0, true, {0, 0}, 0},
        {"nothing at the end", u"ab", 2, 2, false, {2, 2}, 0},
        {"Backspace with the caret inside a pair takes the pair",
         u"a" + Smile + u"b",
         2,
         2,
         true,
         {1, 3},
         0},
        {"Delete with the caret inside a pair takes what follows it",
         u"a" + Smile + u"b",
         2,
         2,
         false,
         {3, 4},
         0},
        {"Delete inside a pair before CR LF takes the line break whole",
         u"a" + Smile + u"\r\nb",
         2,
         2,
         false,
         {3, 5},
         0},
        {"Delete inside a pair before another pair", u"a" + Smile + Smile, 2, 2, false, {3, 5}, 0},
        {"the selection, whichever key", u"abcd", 1, 3, false, {1, 3}, 0},
        {"joining lines refused", joined, 3002, 3002, true, {3000, 3002}, 6000},
        {"joining lines by Delete refused", joined, 3000, 3000, false, {3000, 3002}, 6000},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        box->SetUnits(c.text);
        const TMemo::TDecision decision = memo->Delete(TMemoDoor::Key, c.from, c.to, c.backward);
        CHECK(decision.Edit.Range == c.taken);
        CHECK(decision.Edit.Text.empty());
        CHECK(decision.Overlong == c.overlong);
    }
}

TEST_CASE_FIXTURE(Fixture, "units typed one at a time go in as whole characters")
{
    struct Case
    {
        const char *name;
        std::u16string units;
        // What each single Add returns, in order; an empty string means that the unit was held
        // back.
        std::vector<std::u16string> typed;
    };
    // A first half waits for the next unit. If a second half follows, the pair comes out whole; if
    // "a" follows, the waiting half becomes U+FFFD and comes out together with the "a". After
    // another first half, U+FFFD comes out and the new half waits in its turn. The literal with
    // "a" is written in two parts because a hex escape would take the "a" as one more digit.
    const Case cases[] = {
        {"plain characters", u"ab", {u"a", u"b"}},
        {"a pair in two halves", Smile, {u"", Smile}},
        {"a second half alone", u"\xde00", {u"\ufffd"}},
        {"a first half followed by a plain character",
         u"\xd83d"
         u"a",
         {u"", u"\ufffda"}},
        {"two first halves, then a second", u"\xd83d\xd83d\xde00", {u"", u"\ufffd", Smile}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // Made anew for every row, since it remembers a waiting half between calls and would carry
        // it into the next row.
        LineRule::TTypedUnits typedUnits;
        std::vector<std::u16string> typed;
        for (char16_t unit : c.units)
            typed.push_back(typedUnits.Add(unit));
        CHECK(typed == c.typed);
    }
}

TEST_CASE_FIXTURE(Fixture, "the context menu's entries that would be refused")
{
    // A line break between lines of 2,500 and 2,501 characters.
    box->SetUnits(Line(2500) + u"\n" + Line(2501));
    TMemo::TMenuRefusals refused = memo->RefusedMenuEntries(2500, 2501);
    CHECK(refused.Cut);
    CHECK(refused.Delete);
    CHECK(refused.TypeCharacter);
    refused = memo->RefusedMenuEntries(10, 20);
    CHECK_FALSE(refused.Cut);
    CHECK_FALSE(refused.Delete);

    box->SetUnits(Line(TMemo::MaxLineLength));
    refused = memo->RefusedMenuEntries(5, 5);
    CHECK_FALSE(refused.Cut);
    CHECK(refused.TypeCharacter);

    // Undo and redo, judged on the steps they would take.
    const TMemo::TStep join {Line(3000) + u"\n" + Line(3000), Line(6000)};
    const TMemo::TStep split {Line(6000), Line(3000) + u"\n" + Line(3000)};
    refused = memo->RefusedMenuEntries(5, 5, &join, &split);
    CHECK(refused.Undo);
    CHECK_FALSE(refused.Redo);
    refused = memo->RefusedMenuEntries(5, 5, &split, &join);
    CHECK_FALSE(refused.Undo);
    CHECK(refused.Redo);
    refused = memo->RefusedMenuEntries(5, 5);
    CHECK_FALSE(refused.Undo);
    CHECK_FALSE(refused.Redo);
}

TEST_CASE_FIXTURE(Fixture, "the refusal says both lengths as the user's locale writes them")
{
    // Only the refused length is passed in. The message supplies the 5,000 itself, so a change of
    // the limit has to be followed here.
    CHECK(memo->RefusalMessage(6000)
          == "Lines in this box hold at most 5,000 characters; this would make one of 6,000. "
             "Nothing was changed.");
}

TEST_CASE("a step of undo is judged by what it changed")
{
    struct Case
    {
        const char *name;
        std::u16string before, after;
        std::size_t overlong;
    };
    // The break is at 3000. Taking it out, as the step from two to one does, leaves 6,000 units on
    // one line.
    const std::u16string two = Line(3000) + u"\n" + Line(3000, u'b');
    const std::u16string one = Line(3000) + Line(3000, u'b');
    const std::u16string programs = Line(6000, u'p');
    // Take "q", a break, "xy", a break and 6,000 p, going back to "q", a break and the p. The
    // common start is 2 units, so the common end may be at most the 6,000 p. The change is then 2
    // to 5 before and 2 to 2 after; both touch the line of p, 6,000 stays 6,000, and the step is
    // allowed. Were the break counted into the common end, that line would look newly made.
    const Case cases[] = {
        {"joining two lines", two, one, 6000},
        {"splitting a line", one, two, 0},
        {"no change", u"abc", u"abc", 0},
        // A longer line a program wrote may come back as long, not longer.
        {"lengthening a program's line", programs, programs + u"x", 6001},
        {"shortening a program's line", programs + u"x", programs, 0},
        {"only the lines around the change count", programs + u"\nab", programs + u"\nabc", 0},
        // The common end stops where the change starts: it must not take the line break that
        // keeps the short line apart from the long one.
        {"taking back a short line typed above a program's line", u"xy\n" + programs, programs, 0},
        {"taking back a short line typed between a line and a program's line",
         u"q\nxy\n" + programs, u"q\n" + programs, 0},
        {"bringing back a short line above a program's line", programs, u"xy\n" + programs, 0},
        {"taking back a line typed below a program's line", programs + u"\nxy", programs, 0},
        {"taking back a line break typed before a program's line", u"\n" + programs, programs, 0},
        {"taking back the text between two program's lines", programs + u"\nab\n" + programs,
         programs + u"\n\n" + programs, 0},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK(TMemo::OverlongAfterChange(c.before, c.after) == c.overlong);
        // The same judgement as a decision. A refused step of undo comes with a message, as the
        // Undo door has it in the next test.
        const TMemo::TDecision step = TMemo::UndoStep({c.before, c.after});
        CHECK(step.Overlong == c.overlong);
        CHECK(step.Verdict == (c.overlong ? TMemoVerdict::RefuseWithMessage : TMemoVerdict::Make));
    }
}

TEST_CASE_FIXTURE(Fixture, "each door's refusal is quiet or says why, decided once")
{
    // A line break between lines of 3,000: taking it away is refused through every door.
    box->SetUnits(Line(3000) + u"\n" + Line(3000, u'b'));
    struct Case
    {
        TMemoDoor door;
        TMemoVerdict refusal;
    };
    const Case cases[] = {
        {TMemoDoor::Key, TMemoVerdict::RefuseQuietly},
        {TMemoDoor::InputMethod, TMemoVerdict::RefuseQuietly},
        {TMemoDoor::DragOut, TMemoVerdict::RefuseQuietly},
        {TMemoDoor::Paste, TMemoVerdict::RefuseWithMessage},
        {TMemoDoor::Drop, TMemoVerdict::RefuseWithMessage},
        {TMemoDoor::Move, TMemoVerdict::RefuseWithMessage},
        {TMemoDoor::ContextMenu, TMemoVerdict::RefuseWithMessage},
        {TMemoDoor::Undo, TMemoVerdict::RefuseWithMessage},
        {TMemoDoor::AssistiveTool, TMemoVerdict::RefuseWithMessage},
    };
    for (const Case &c : cases) {
        CAPTURE(int(c.door));
        CHECK(TMemo::Refusal(c.door) == c.refusal);
        CHECK(memo->Replace(c.door, 3000, 3001, {}).Verdict == c.refusal);
        CHECK(memo->Delete(c.door, 3001, 3001, true).Verdict == c.refusal);
        // An allowed edit is made, whatever the door.
        CHECK(memo->Replace(c.door, 10, 20, {}).Verdict == TMemoVerdict::Make);
    }
}

TEST_CASE_FIXTURE(Fixture, "a caret or selection inside a character is made whole")
{
    struct Case
    {
        const char *name;
        std::size_t from, to;
        LineRule::TSpan whole;
    };
    // "x😀y😀"
    const Case cases[] = {
        {"a caret between characters stays", 1, 1, {1, 1}},
        {"a caret inside a pair stands after it", 2, 2, {3, 3}},
        {"a caret inside the last pair stands at the end", 5, 5, {6, 6}},
        {"a selection starting inside a pair takes it", 2, 4, {1, 4}},
        {"a selection ending inside a pair takes it", 0, 2, {0, 3}},
        {"a selection from inside one pair into another takes both", 2, 5, {1, 6}},
        {"a selection given backwards", 5, 2, {1, 6}},
    };
    box->SetUnits(u"x" + Smile + u"y" + Smile);
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK(memo->WholeSelection(c.from, c.to) == c.whole);
    }
}

TEST_CASE_FIXTURE(Fixture, "a drag takes away exactly what it carried, or becomes a copy")
{
    // "xyz", then a line of 3,000 a and one of 3,000 b.
    const std::u16string text = u"xyz\n" + Line(3000) + u"\n" + Line(3000, u'b');
    const std::size_t secondBreak = 4 + 3000;
    struct Case
    {
        const char *name;
        // The text at the drop, and what the drag carried from where.
        std::u16string atDrop;
        TMemo::TCarried carried;
        // Dropped in another program: what is taken away (empty where nothing) and the verdict.
        LineRule::TSpan taken;
        TMemoVerdict verdict;
    };
    const Case cases[] = {
        {"still there", text, {{0, 2}, u"xy"}, {0, 2}, TMemoVerdict::Make},
        // The selection has moved since (to the second line break), the carried text has not.
        {"still there, the selection elsewhere", text, {{0, 2}, u"xy"}, {0, 2}, TMemoVerdict::Make},
        {"changed since",
         u"Xyz\n" + Line(3000),
         {{0, 2}, u"xy"},
         {0, 0},
         TMemoVerdict::RefuseQuietly},
        {"moved since", u"_" + text, {{0, 2}, u"xy"}, {0, 0}, TMemoVerdict::RefuseQuietly},
        {"gone since", u"x", {{0, 2}, u"xy"}, {0, 0}, TMemoVerdict::RefuseQuietly},
        {"a pair split since",
         u"x" + Smile + u"y",
         {{0, 2}, u"x\xd83d"},
         {0, 0},
         TMemoVerdict::RefuseQuietly},
        {"taking it away would join long lines",
         text,
         {{secondBreak, secondBreak + 1}, u"\n"},
         {secondBreak, secondBreak + 1},
         TMemoVerdict::RefuseQuietly},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        box->SetUnits(c.atDrop);
        const TMemo::TDecision taken = memo->TakeCarried(c.carried);
        CHECK(taken.Verdict == c.verdict);
        CHECK(taken.Edit.Range == c.taken);
        CHECK(taken.Edit.Text.empty());
    }
}

TEST_CASE_FIXTURE(Fixture, "a drop inside the box moves what the drag carried, or copies")
{
    const std::u16string text = u"xyz\n" + Line(3000) + u"\n" + Line(3000, u'b');
    struct Case
    {
        const char *name;
        std::u16string atDrop;
        bool own;
        TMemo::TCarried carried;
        std::size_t at;
        std::u16string dropped;
        // What goes in where, what is taken away, and the verdict.
        LineRule::TEdit insert;
        LineRule::TSpan removed;
        TMemoVerdict verdict;
    };
    const Case cases[] = {
        {"another program's text",
         text,
         false,
         {},
         1,
         u"ab",
         {{1, 1}, u"ab"},
         {},
         TMemoVerdict::Make},
        {"another program's text inside a pair",
         u"x" + Smile,
         false,
         {},
         2,
         u"ab",
         {{3, 3}, u"ab"},
         {},
         TMemoVerdict::Make},
        {"another program's text too long",
         text,
         false,
         {},
         10,
         Line(2001),
         {{10, 10}, Line(2001)},
         {},
         TMemoVerdict::RefuseWithMessage},
        {"a move",
         text,
         true,
         {{0, 2}, u"xy"},
         3,
         u"xy",
         {{3, 3}, u"xy"},
         {0, 2},
         TMemoVerdict::Make},
        {"a move inside itself stays",
         text,
         true,
         {{0, 3}, u"xyz"},
         1,
         u"xyz",
         {{0, 0}, u"xyz"},
         {0, 3},
         TMemoVerdict::Make},
        {"a move of what changed since becomes a copy",
         u"Xyz",
         true,
         {{0, 2}, u"xy"},
         3,
         u"xy",
         {{3, 3}, u"xy"},
         {},
         TMemoVerdict::Make},
        {"a move that would join long lines",
         text,
         true,
         {{4 + 3000, 4 + 3001}, u"\n"},
         0,
         u"\n",
         {{0, 0}, u"\n"},
         {4 + 3000, 4 + 3001},
         TMemoVerdict::RefuseWithMessage},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        box->SetUnits(c.atDrop);
        const TMemo::TDropDecision drop = memo->Drop(c.at, c.dropped, c.own ? &c.carried : nullptr);
        CHECK(drop.Insert.Edit == c.insert);
        CHECK(drop.Remove == c.removed);
        CHECK(drop.Insert.Verdict == c.verdict);
    }
}

namespace {

// A plain reference for the randomized test: the whole text split into lines, measured by
// index, with no windows of lines.
struct Lines
{
    // Spans leave out the break itself: "ab", a break and "c" give 0 to 2 and 3 to 4. The loop
    // runs one step past the last unit to close the last line, so an empty text still has one
    // empty line.
    explicit Lines(const std::u16string &text)
    {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // Units are judged singly, so CR LF leaves an empty line between its halves, which
            // cannot alter the longest length.
            if (i == text.size() || LineRule::EndsLine(text[i])) {
                spans.push_back({start, i});
                start = i + 1;
            }
        }
    }
    // The longest line that holds a position in [from, to].
    std::size_t LongestTouching(std::size_t from, std::size_t to) const
    {
        std::size_t longest = 0;
        for (const LineRule::TSpan &line : spans) {
            // Both ends count. In "ab", a break and "c", taking out the break is the range 2 to 3,
            // which has to reach both the line ending at 2 and the one starting at 3; with strict
            // comparisons it would reach neither.
            if (line.To >= from && line.From <= to)
                longest = std::max(longest, line.To - line.From);
        }
        return longest;
    }
    std::vector<LineRule::TSpan> spans;
};

bool Refuses(std::size_t longestBefore, std::size_t longestAfter)
{
    // The rule the box is held to: a line may stay too long but not grow. From 6,000 to 6,000 is
    // allowed, from 6,000 to 6,001 is refused, and so is 4,000 to 5,001.
    return longestAfter > TMemo::MaxLineLength && longestAfter > longestBefore;
}

// The texts follow from the seed and from the order of the draws, so an added or moved call of
// Below changes what later draws give. The standard does not fix how the distribution maps its
// numbers, so another standard library may build other texts from the same seed.
class RandomText
{
public:
    explicit RandomText(unsigned seed) : m_random(seed) { }

    std::size_t Below(std::size_t bound)
    {
        // The bound must be at least 1: with 0 the subtraction wraps round to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random);
    }

    // Runs of letters near the limit, every kind of line break, pairs, and (where allowed) lone
    // halves.
    std::u16string Make(std::size_t pieces, bool loneHalves)
    {
        std::u16string text;
        for (std::size_t i = 0; i < pieces; ++i) {
            // Cases 7 and 8, the lone halves, are drawn only when allowed. Pieces can also meet: a
            // first half followed by a second one makes a whole pair.
            switch (Below(loneHalves ? 9 : 7)) {
            case 0:
                // Lengths from 4,990 to 5,009 lie on both sides of the limit, so that a small edit
                // can tip a line over it.
                text += std::u16string(4990 + Below(20), u'a');
                break;
            case 1:
                text += std::u16string(Below(3000), u'b');
                break;
            case 2:
                text += u"\n";
                break;
            case 3:
                text += u"\r\n";
                break;
            case 4:
                text += Below(2) ? u"\r" : u"\u2029";
                break;
            case 5:
                text += Smile;
                break;
            case 6:
                // A line separator does not end a line by the rule, so this adds 2 units to the
                // line it lands on.
                text += u"\u2028c";
                break;
            case 7:
                text += u"\xd83d";
                break;
            default:
                text += u"\xde00";
                break;
            }
        }
        return text;
    }

private:
    std::mt19937 m_random;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "random edits decided by the box agree with a plain reference")
{
    // Replay a failing case with its seed: every failure names it.
    for (unsigned seed = 1; seed <= 1000; ++seed) {
        RandomText random(seed);
        box->SetUnits(random.Make(1 + random.Below(8), false));
        for (int step = 0; step < 10; ++step) {
            const std::u16string before = box->Units();
            const Lines linesBefore(before);
            const std::size_t size = before.size();
            std::size_t from = random.Below(size + 1);
            std::size_t to = random.Below(size + 1);
            if (from > to)
                std::swap(from, to);
            // A desktop's selections hold whole characters; a replacement is given any range.
            const auto whole = [&](std::size_t position) {
                return position > 0 && position < size && LineRule::IsLowSurrogate(before[position])
                    ? position - 1
                    : position;
            };
            CAPTURE(seed);
            CAPTURE(step);

            std::u16string after;
            bool refused = false;
            switch (random.Below(3)) {
            case 0: { // a replacement
                const std::u16string text = random.Make(random.Below(4), true);
                const TMemo::TDecision decision = memo->Replace(TMemoDoor::Paste, from, to, text);
                const LineRule::TSpan range = decision.Edit.Range;
                if (from == to) {
                    // An insert goes where it was asked, or after the pair it would split.
                    REQUIRE(range.IsEmpty());
                    REQUIRE(range.From - from <= 1);
                } else {
                    REQUIRE(range.From <= from);
                    REQUIRE(range.To >= to);
                    REQUIRE(range.To - range.From <= to - from + 2);
                }
                after = before.substr(0, range.From) + decision.Edit.Text + before.substr(range.To);
                const std::size_t added = range.From + decision.Edit.Text.size();
                refused = Refuses(linesBefore.LongestTouching(range.From, range.To),
                                  Lines(after).LongestTouching(range.From, added));
                CHECK(decision.Allowed() == !refused);
                CHECK_FALSE(MemoWalk::HasLoneHalf(after));
                break;
            }
            case 1: { // a move inside the box
                from = whole(from);
                to = whole(to);
                const std::size_t at = whole(random.Below(size + 1));
                const std::u16string moved = before.substr(from, to - from);
                std::size_t target = at > from && at < to ? from : at;
                const std::u16string rest = before.substr(0, from) + before.substr(to);
                if (target >= to)
                    target -= to - from;
                after = rest.substr(0, target) + moved + rest.substr(target);
                // Every line that holds the source, the target or the text between them.
                const std::size_t low = std::min(from, at);
                const std::size_t high = std::max(to, at);
                refused
                    = Refuses(linesBefore.LongestTouching(low, high),
                              Lines(after).LongestTouching(low, high - (to - from) + moved.size()));
                const TMemo::TCarried carried {{from, to}, moved};
                const TMemo::TDropDecision drop = memo->Drop(at, moved, &carried);
                CHECK(drop.Insert.Allowed() == !refused);
                CHECK(drop.Remove == (from == to ? LineRule::TSpan {} : carried.Range));
                CHECK_FALSE(MemoWalk::HasLoneHalf(after));
                break;
            }
            default: { // a step of undo, known by the text before and after it
                from = whole(from);
                to = whole(to);
                const std::u16string text = random.Make(random.Below(3), false);
                after = before.substr(0, from) + text + before.substr(to);
                std::size_t start = 0;
                while (start < std::min(before.size(), after.size())
                       && before[start] == after[start])
                    ++start;
                std::size_t end = 0;
                while (end < std::min(before.size(), after.size()) - start
                       && before[before.size() - 1 - end] == after[after.size() - 1 - end])
                    ++end;
                refused = Refuses(linesBefore.LongestTouching(start, before.size() - end),
                                  Lines(after).LongestTouching(start, after.size() - end));
                CHECK((TMemo::OverlongAfterChange(before, after) == 0) == !refused);
                break;
            }
            }
            if (!refused)
                box->SetUnits(after);
        }
    }
}
