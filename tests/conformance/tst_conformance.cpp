// The contract of twidgetset.h, row by row, on the build's widget set: a widget set is done when
// it passes these. Each row uses the core's objects and, where it must look at the desktop
// itself, DesktopProbe.

#include "desktopprobe.h"
#include "failurereport.h"
#include "tapplication.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"
#include "twidgetset.h"
#include "unicode.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class TConformance_Form;
// Null until the first Fixture creates the window. Later ones share it, so what one row changes,
// the next one finds.
TConformance_Form *Conformance_Form = nullptr;

// A window with an image, a label and three text boxes (conformance.ui).
class TConformance_Form : public TForm
{
public:
    TImage *Image1 = nullptr;
    TLabel *Label1 = nullptr;
    TMemo *Memo1 = nullptr;
    TMemo *Memo2 = nullptr;
    TMemo *Memo3 = nullptr;
    // Grows over all the rows that share the window, so a row compares it with a value it took
    // itself.
    int paints = 0;
    // Runs inside the paint, after the count, so it can end the event loop at the moment a repaint
    // arrives.
    std::function<void()> paintAction;

    void Image1Paint(TObject *)
    {
        ++paints;
        if (paintAction)
            paintAction();
    }

protected:
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TConformance_Form");
        binder.Control("Image1", Image1);
        binder.Control("Label1", Label1);
        binder.Control("Memo1", Memo1);
        binder.Control("Memo2", Memo2);
        binder.Control("Memo3", Memo3);
        binder.Handler("Image1Paint", this, &TConformance_Form::Image1Paint);
    }
};

// A window of the class named, with nothing bound: its layout alone is read.
template<const char *Class> class TNamed_Form : public TForm
{
protected:
    void Bind(TFormBinder &binder) override { binder.Class(Class); }
};

TWidgetSet &WidgetSet()
{
    return Application->WidgetSet();
}

// Runs the event loop until condition holds or a deadline passes; whether it held.
bool RunUntil(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool held = false;
    // The condition is tested in a posted action that posts itself again, so other posted work
    // gets its turn between two tests. The lambda refers to the locals here, which holds because
    // it posts nothing more once it has called Terminate.
    std::function<void()> poll = [&] {
        held = condition();
        // The condition is tested before the clock, so one that comes true late still counts, and
        // it is tested at least once.
        if (held || std::chrono::steady_clock::now() > deadline)
            WidgetSet().Terminate();
        else
            WidgetSet().Post(poll);
    };
    WidgetSet().Post(poll);
    WidgetSet().Run();
    return held;
}

// The window of the rows, made once, shown and active; failures recorded instead of shown.
struct Fixture
{
    Fixture()
    {
        OnFailure() = [this](const std::string &message) { failures.push_back(message); };
        // A change of a text box that slipped past its gate fails the row that made it.
        TMemo::SetWatch([](const std::string &report) { FAIL_CHECK(report); });
        if (!Conformance_Form)
            Application->CreateForm(Conformance_Form);
        form = Conformance_Form;
        form->paintAction = nullptr;
        form->Show();
        REQUIRE(RunUntil([this] { return DesktopProbe::IsActive(*form); }));
    }
    ~Fixture()
    {
        TMemo::SetWatch({});
        OnFailure() = nullptr;
    }

    TConformance_Form *form = nullptr;
    std::vector<std::string> failures;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "Run returns at Terminate, and actions posted before it are dropped")
{
    std::vector<std::string> ran;
    // Terminate does not cut the running action short: its last push still happens. Neither the
    // action it posted itself nor the one queued behind it may run.
    WidgetSet().Post([&] {
        ran.push_back("first");
        WidgetSet().Post([&] { ran.push_back("posted by the first"); });
        WidgetSet().Terminate();
        ran.push_back("after Terminate");
    });
    WidgetSet().Post([&] { ran.push_back("second"); });
    WidgetSet().Run();
    CHECK(ran == std::vector<std::string> {"first", "after Terminate"});
    // Nor does a later loop run them.
    CHECK(RunUntil([] { return true; }));
    CHECK(ran == std::vector<std::string> {"first", "after Terminate"});
}

TEST_CASE_FIXTURE(Fixture, "Run goes on when nothing is posted: a repaint asked for still comes")
{
    // The last posted action asks for a repaint; the loop ends only when the repaint has come.
    form->paintAction = [] { WidgetSet().Terminate(); };
    // Run has no deadline here: it returns only through the paint's Terminate. That comes in the
    // first paint, so the count must rise by exactly one.
    const int paints = form->paints;
    WidgetSet().Post([this] { form->Image1->Canvas()->FillRect(0, 0, 5, 5); });
    WidgetSet().Run();
    CHECK(form->paints == paints + 1);
}

TEST_CASE_FIXTURE(Fixture, "posted actions run in order, each after Post returns")
{
    std::vector<int> ran;
    bool returned = false;
    // returned is still false while Post is running, so an action run inside Post would fail this
    // check.
    WidgetSet().Post([&] {
        CHECK(returned);
        ran.push_back(1);
    });
    returned = true;
    WidgetSet().Post([&] {
        ran.push_back(2);
        // 3 and 4 are queued before Run starts, this one only while 2 runs, so it comes last.
        WidgetSet().Post([&] { ran.push_back(5); });
    });
    WidgetSet().Post([&] { ran.push_back(3); });
    WidgetSet().Post([&] { ran.push_back(4); });
    CHECK(RunUntil([&] { return ran.size() == 5; }));
    CHECK(ran == std::vector<int> {1, 2, 3, 4, 5});
}

TEST_CASE_FIXTURE(Fixture, "Repaint paints before it returns; a hidden window paints nothing")
{
    // Whatever the showing asked for is painted first.
    form->Repaint();
    int paints = form->paints;
    form->Image1->Canvas()->FillRect(0, 0, 5, 5);
    form->Repaint();
    // Read straight after Repaint, without running the loop, so a paint merely queued would not
    // count.
    CHECK(form->paints > paints);

    form->Hide();
    // Taken after Hide, so a paint the hiding itself might cause is not counted.
    paints = form->paints;
    form->Image1->Canvas()->FillRect(0, 0, 6, 6);
    form->Repaint();
    CHECK(form->paints == paints);
}

TEST_CASE_FIXTURE(Fixture, "SetBounds: the frame at the layout's place, the client area its size")
{
    CHECK(DesktopProbe::Placement(*form) == TRect {40, 50, 320, 200});
    form->Handle().SetBounds({60, 70, 300, 180});
    // Polled, because a desktop may move and size the window only some time after the call.
    CHECK(RunUntil([this] { return DesktopProbe::Placement(*form) == TRect {60, 70, 300, 180}; }));
    // Back to the layout's place, since the window is shared with the other rows.
    form->Handle().SetBounds({40, 50, 320, 200});
    CHECK(RunUntil([this] { return DesktopProbe::Placement(*form) == TRect {40, 50, 320, 200}; }));
}

// A string literal cannot be a template argument, so each class name is an array with static
// storage.
static const char SecondClass[] = "TSecond_Form";

TEST_CASE_FIXTURE(Fixture, "Show puts the window in front and makes it active")
{
    static TNamed_Form<SecondClass> *second = nullptr;
    if (!second)
        Application->CreateForm(second);
    second->Show();
    CHECK(RunUntil([] { return DesktopProbe::IsActive(*second); }));
    CHECK(!DesktopProbe::IsActive(*form));
    form->Show();
    CHECK(RunUntil([this] { return DesktopProbe::IsActive(*form); }));
    CHECK(!DesktopProbe::IsActive(*second));
    // Hidden again so that it does not stand in front during the rows that follow.
    second->Hide();
}

TEST_CASE_FIXTURE(Fixture, "Hide keeps the window's state, and Show shows it as it was")
{
    form->Label1->SetCaption("Kept");
    form->Memo1->Append("kept text\nsecond line");
    // Read back instead of spelled out, since the box may hold text from an earlier row.
    const std::string text = form->Memo1->Text();
    const TRect placement = DesktopProbe::Placement(*form);

    form->Hide();
    CHECK(!form->Visible());
    // The core's answer is checked at once, the native window's is polled.
    CHECK(RunUntil([this] { return !form->Handle().Visible(); }));
    form->Show();
    CHECK(form->Visible());
    CHECK(RunUntil([this] { return DesktopProbe::IsActive(*form); }));
    CHECK(DesktopProbe::LabelText(*form->Label1) == "Kept");
    CHECK(form->Memo1->Text() == text);
    CHECK(DesktopProbe::Placement(*form) == placement);
}

TEST_CASE_FIXTURE(Fixture, "Tab follows the layout's order")
{
    struct Row
    {
        TMemo *from;
        TMemo *to;
    };
    // Not the order in which they were made (Memo1, Memo2, Memo3).
    const Row rows[] = {{form->Memo2, form->Memo1}, {form->Memo1, form->Memo3}};
    // Together the two rows give the order Memo2, Memo1, Memo3.
    for (const Row &row : rows) {
        CAPTURE(row.from->Name);
        CHECK(DesktopProbe::TabFrom(row.from->Handle()) == &row.to->Handle());
    }
}

TEST_CASE_FIXTURE(Fixture, "a label shows its layout's caption, then each caption set")
{
    // A fresh window's label, as its layout gives it.
    static TConformance_Form *fresh = nullptr;
    // A second window of the class, because the row on Hide changes the shared window's caption
    // and does not put it back.
    if (!fresh)
        Application->CreateForm(fresh);
    CHECK(DesktopProbe::LabelText(*fresh->Label1) == "Label1");
    CHECK(fresh->Label1->Caption() == "Label1");
    // The empty caption must replace the one before it, the long one must come back uncut, and the
    // last has characters that take several bytes in UTF-8.
    const char *captions[] = {"Running", "", "A caption far longer than the label's box", "ÄÖÜ €"};
    for (const char *caption : captions) {
        CAPTURE(caption);
        fresh->Label1->SetCaption(caption);
        CHECK(DesktopProbe::LabelText(*fresh->Label1) == caption);
        CHECK(fresh->Label1->Caption() == caption);
    }
}

TEST_CASE("Text gives each of the program's texts, with the values its English words have")
{
    // In whatever language this desktop's user has: the words are the translators', the values
    // to fill in are the program's.
    const auto placeholders = [](std::string_view text) {
        std::string found;
        for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
             at = text.find('%', at + 2))
            if (text[at + 1] >= '1' && text[at + 1] <= '9')
                found += text[at + 1];
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const TText text : AllTexts) {
        CAPTURE(std::string(EnglishText(text)));
        const std::string said = WidgetSet().Text(text);
        CAPTURE(said);
        CHECK(!said.empty());
        CHECK(placeholders(said) == placeholders(EnglishText(text)));
    }
}

TEST_CASE("FormatCount writes a count's digits in groups of three, as the locale separates them")
{
    struct Row
    {
        std::size_t count;
        std::vector<std::string> groups;
    };
    // 999 and 1,000 lie on either side of the first separator. 1,000 and 5,001 show that the
    // leading zeros of an inner group are kept.
    const Row rows[] = {
        {0, {"0"}},
        {999, {"999"}},
        {1000, {"1", "000"}},
        {5001, {"5", "001"}},
        {1234567, {"1", "234", "567"}},
    };
    for (const Row &row : rows) {
        const std::string written = WidgetSet().FormatCount(row.count);
        CAPTURE(written);
        // The groups, and between them one separator, the same each time, no digit.
        std::string separator;
        // at walks through the text. With 1,234,567 it passes the 1 and stands at 1, finds 234 at
        // 2 and so the separator between them, passes 234 to 5, finds 567 at 6 and ends at 9, the
        // text's size.
        std::size_t at = 0;
        for (std::size_t i = 0; i < row.groups.size(); ++i) {
            const std::string &group = row.groups[i];
            REQUIRE(written.compare(at, group.size(), group) == 0);
            at += group.size();
            if (i + 1 == row.groups.size())
                break;
            // Searches for the next group instead of skipping one byte, because a separator may
            // take several bytes in UTF-8, as a no-break space does.
            const std::size_t next = written.find(row.groups[i + 1], at);
            REQUIRE(next != std::string::npos);
            const std::string between = written.substr(at, next - at);
            CHECK(!between.empty());
            CHECK(between.find_first_of("0123456789") == std::string::npos);
            if (!separator.empty())
                CHECK(between == separator);
            separator = between;
            at = next;
        }
        // Nothing may follow the last group.
        CHECK(at == written.size());
    }
}

static const char NoGeometryClass[] = "TNoGeometry_Form";

TEST_CASE_FIXTURE(Fixture, "a layout without a geometry: a window of 400 x 300 on the desktop")
{
    static TNamed_Form<NoGeometryClass> *window = nullptr;
    if (!window)
        Application->CreateForm(window);
    window->Show();
    CHECK(RunUntil([] { return DesktopProbe::IsActive(*window); }));
    const TRect placement = DesktopProbe::Placement(*window);
    CHECK(placement.Width == 400);
    CHECK(placement.Height == 300);
    CHECK(placement.Left >= 0);
    CHECK(placement.Top >= 0);
    window->Hide();
}

static const char MalformedClass[] = "TMalformed_Form";
static const char HtmlClass[] = "THtml_Form";
static const char MissingClass[] = "TMissing_Form";

TEST_CASE("LoadLayout: none where there is none, the reader's error where it is unusable")
{
    struct Row
    {
        const char *className;
        bool exists;
        bool wellFormed;
    };
    // A missing layout is no error, so its row counts as well formed. The HTML one is readable XML
    // and passes here; the core turns it down, as the next test shows.
    const Row rows[] = {
        {MissingClass, false, true},
        {MalformedClass, true, false},
        {HtmlClass, true, true},
    };
    for (const Row &row : rows) {
        CAPTURE(row.className);
        std::string error;
        bool exists = false;
        // An exception also means that the layout was found, so the handler sets exists; has_value
        // alone would leave it false when the reader throws.
        try {
            exists = WidgetSet().LoadLayout(row.className).has_value();
        } catch (const std::exception &e) {
            error = e.what();
            exists = true;
        }
        CHECK(exists == row.exists);
        // Where in the file, as the core shows it to the user.
        CHECK(error.empty() == row.wellFormed);
        if (!row.wellFormed)
            CHECK(error.find("(line ") != std::string::npos);
    }
}

TEST_CASE("the core words every error of a layout, the reader's among them")
{
    std::vector<std::string> failures;
    // This test has no Fixture, so it installs its own handler. That refers to the local list and
    // must be removed before the test ends.
    OnFailure() = [&](const std::string &message) { failures.push_back(message); };
    TNamed_Form<MalformedClass> *malformed = nullptr;
    // CreateForm is expected both to throw and to report through OnFailure, so each of the two
    // layouts leaves one message.
    CHECK_THROWS(Application->CreateForm(malformed));
    TNamed_Form<HtmlClass> *html = nullptr;
    CHECK_THROWS(Application->CreateForm(html));
    OnFailure() = nullptr;
    // REQUIRE, not CHECK, since the lines below index the list.
    REQUIRE(failures.size() == 2);
    CHECK(failures[0].starts_with("Layout TMalformed_Form.ui is unusable: "));
    CHECK(failures[0].find("(line ") != std::string::npos);
    CHECK(failures[1].starts_with(
        "Layout THtml_Form.ui is unusable: it is not a Qt Designer layout"));
}

namespace {

using DesktopProbe::MemoDoor;

std::u16string Run(std::size_t count, char16_t c)
{
    return std::u16string(count, c);
}

// One edit of the text box through one door: the text and selection before it (positions in
// UTF-16 units, line feeds between lines), the door and its input; the text after it and the
// verdict, seen as the text left as it was and the message shown or not.
struct DoorRow
{
    const char *name;
    std::u16string text;
    std::size_t from, to;
    MemoDoor door;
    std::u16string input;
    std::u16string after;
    TMemoVerdict verdict;
};

std::vector<DoorRow> DoorRows()
{
    using enum MemoDoor;
    constexpr auto make = TMemoVerdict::Make;
    constexpr auto quiet = TMemoVerdict::RefuseQuietly;
    constexpr auto message = TMemoVerdict::RefuseWithMessage;
    const std::u16string a3000 = Run(3000, u'a'), b3000 = Run(3000, u'b');
    const std::u16string long2 = a3000 + u"\n" + b3000;
    const std::u16string pair = u"x\U0001F600y";
    const std::u16string emoji = u"\U0001F600";
    return {
        {"typing at 4,999", Run(4999, u'a'), 4999, 4999, Type, u"x", Run(4999, u'a') + u"x", make},
        {"typing at 5,000", Run(5000, u'a'), 5000, 5000, Type, u"x", Run(5000, u'a'), quiet},
        {"typing over one character of a full line", Run(5000, u'a'), 0, 1, Type, u"x",
         u"x" + Run(4999, u'a'), make},
        {"an emoji at 4,999", Run(4999, u'a'), 4999, 4999, Type, emoji, Run(4999, u'a'), quiet},
        {"an emoji at 4,998", Run(4998, u'a'), 4998, 4998, Type, emoji, Run(4998, u'a') + emoji,
         make},
        {"an emoji over one character of a full line", Run(5000, u'a'), 0, 1, Type, emoji,
         Run(5000, u'a'), quiet},
        {"Enter at 5,000", Run(5000, u'a'), 5000, 5000, Type, u"\ny", Run(5000, u'a') + u"\ny",
         make},
        {"Enter splitting a program's line of 6,000", a3000 + b3000, 3000, 3000, Type, u"\n", long2,
         make},
        {"Backspace joining lines of 3,000", long2, 3001, 3001, Backspace, u"", long2, quiet},
        {"Delete joining lines of 3,000", long2, 3000, 3000, Delete, u"", long2, quiet},
        {"Backspace joining lines of 2,500", Run(2500, u'a') + u"\n" + Run(2500, u'b'), 2501, 2501,
         Backspace, u"", Run(2500, u'a') + Run(2500, u'b'), make},
        {"Backspace within a line", long2, 6001, 6001, Backspace, u"",
         a3000 + u"\n" + Run(2999, u'b'), make},
        {"Ctrl+Delete before the line break of lines of 3,000", long2, 3000, 3000, CtrlDelete, u"",
         long2, quiet},
        {"Shift+Delete after the line break of lines of 3,000", long2, 3001, 3001, ShiftDelete, u"",
         long2, quiet},
        {"Shift+Delete of the line break of lines of 3,000", long2, 3000, 3001, ShiftDelete, u"",
         long2, quiet},
        {"cut of the line break of lines of 3,000", long2, 3000, 3001, Cut, u"", long2, quiet},
        {"clear of the line break of lines of 3,000", long2, 3000, 3001, Clear, u"", long2, quiet},
        {"clear within a line", long2, 0, 10, Clear, u"", Run(2990, u'a') + u"\n" + b3000, make},
        {"paste to 5,001", a3000, 3000, 3000, Paste, Run(2001, u'c'), a3000, message},
        {"paste to 5,000", a3000, 3000, 3000, Paste, Run(2000, u'c'), a3000 + Run(2000, u'c'),
         make},
        {"an input method's commit at 4,999", Run(4999, u'a'), 4999, 4999, InputMethod, u"x",
         Run(4999, u'a') + u"x", make},
        {"an input method's commit at 5,000", Run(5000, u'a'), 5000, 5000, InputMethod, u"x",
         Run(5000, u'a'), quiet},
        {"a drop to 5,001", a3000, 3000, 3000, Drop, Run(2001, u'c'), a3000, message},
        {"an assistive tool's insert to 5,001", a3000, 3000, 3000, AssistiveInsert, Run(2001, u'c'),
         a3000, message},
        // A caret inside the pair, where a control moving one unit at a time or an assistive
        // tool leaves it, acts on the whole character.
        {"typing inside a pair", pair, 2, 2, Type, u"b", u"x\U0001F600by", make},
        {"Enter inside a pair", pair, 2, 2, Type, u"\n", u"x\U0001F600\ny", make},
        {"Backspace inside a pair", pair, 2, 2, Backspace, u"", u"xy", make},
        {"Delete inside a pair", pair, 2, 2, Delete, u"", u"x\U0001F600", make},
        {"paste inside a pair", pair, 2, 2, Paste, u"b", u"x\U0001F600by", make},
        {"an input method's commit inside a pair", pair, 2, 2, InputMethod, u"b", u"x\U0001F600by",
         make},
        {"a drop inside a pair", pair, 2, 2, Drop, u"b", u"x\U0001F600by", make},
        {"an assistive tool's insert inside a pair", pair, 2, 2, AssistiveInsert, u"b",
         u"x\U0001F600by", make},
        {"typing inside a pair at 4,999", Run(4998, u'a') + emoji, 4999, 4999, Type, u"b",
         Run(4998, u'a') + emoji, quiet},
        {"cut of half a pair", pair, 0, 2, Cut, u"", u"y", make},
        {"clear of half a pair", pair, 2, 4, Clear, u"", u"x", make},
        {"WM_UNICHAR inside a pair", pair, 2, 2, UniChar, u"b", u"x\U0001F600by", make},
        {"WM_UNICHAR at 5,000", Run(5000, u'a'), 5000, 5000, UniChar, u"x", Run(5000, u'a'), quiet},
        {"WM_UNICHAR of an emoji at 5,000", Run(5000, u'a'), 5000, 5000, UniChar, emoji,
         Run(5000, u'a'), quiet},
        // Undo takes back the last edit made, never a refused one.
        {"undo after a refused key", Run(4999, u'a'), 4999, 4999, Undo, u"xy", Run(4999, u'a'),
         make},
        {"undo of a typed character", long2, 0, 0, Undo, u"z", long2, make},
        {"undo joining a program's line of 6,000 split by Enter", a3000 + b3000, 3000, 3000, Undo,
         u"\n", long2, message},
    };
}

} // namespace

TEST_CASE_FIXTURE(Fixture, "the text box's doors: each edit as the core decides it")
{
    TMemo &memo = *form->Memo1;
    for (const DoorRow &row : DoorRows()) {
        CAPTURE(std::string(row.name));
        std::string whyNot;
        // A door the desktop does not have is reported with its reason and skipped, so the same
        // table serves each widget set without failing there.
        if (!DesktopProbe::HasMemoDoor(row.door, whyNot)) {
            MESSAGE("skipped here: " << std::string(row.name) << " (" << whyNot << ")");
            continue;
        }
        // The text goes in before the selection, whose positions count in it. Setting it also
        // drops the previous row's text and undo history, so the rows do not depend on each other.
        DesktopProbe::SetMemoText(memo, row.text);
        DesktopProbe::SelectInMemo(memo, row.from, row.to);
        DesktopProbe::EnterMemo(memo, row.door, row.input);
        // Compared whole, shown short: the texts run to thousands of characters.
        const std::string after = memo.Text();
        // Text gives UTF-8 while the rows are written in UTF-16, so the expected text is converted
        // before the comparison.
        const bool asDecided = after == Utf8(row.after);
        CHECK_MESSAGE(asDecided,
                      "the text after it: " << after.size() << " bytes, " << after.substr(0, 40));
        // Make and RefuseQuietly both expect no message here; the text checked above tells them
        // apart.
        CHECK(DesktopProbe::RefusalShown(memo) == (row.verdict == TMemoVerdict::RefuseWithMessage));
        // A message left open would be taken for the next row's.
        DesktopProbe::DismissRefusal(memo);
    }
}
