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

#include <doctest/doctest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

class TConformance_Form;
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
    int paints = 0;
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
    std::function<void()> poll = [&] {
        held = condition();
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
        if (!Conformance_Form)
            Application->CreateForm(Conformance_Form);
        form = Conformance_Form;
        form->paintAction = nullptr;
        form->Show();
        REQUIRE(RunUntil([this] { return DesktopProbe::IsActive(*form); }));
    }
    ~Fixture() { OnFailure() = nullptr; }

    TConformance_Form *form = nullptr;
    std::vector<std::string> failures;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "Run returns at Terminate, and actions posted before it are dropped")
{
    std::vector<std::string> ran;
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
    const int paints = form->paints;
    WidgetSet().Post([this] { form->Image1->Canvas()->FillRect(0, 0, 5, 5); });
    WidgetSet().Run();
    CHECK(form->paints == paints + 1);
}

TEST_CASE_FIXTURE(Fixture, "posted actions run in order, each after Post returns")
{
    std::vector<int> ran;
    bool returned = false;
    WidgetSet().Post([&] {
        CHECK(returned);
        ran.push_back(1);
    });
    returned = true;
    WidgetSet().Post([&] {
        ran.push_back(2);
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
    CHECK(form->paints > paints);

    form->Hide();
    paints = form->paints;
    form->Image1->Canvas()->FillRect(0, 0, 6, 6);
    form->Repaint();
    CHECK(form->paints == paints);
}

TEST_CASE_FIXTURE(Fixture, "SetBounds: the frame at the layout's place, the client area its size")
{
    CHECK(DesktopProbe::Placement(*form) == TRect {40, 50, 320, 200});
    form->Handle().SetBounds({60, 70, 300, 180});
    CHECK(RunUntil([this] { return DesktopProbe::Placement(*form) == TRect {60, 70, 300, 180}; }));
    form->Handle().SetBounds({40, 50, 320, 200});
    CHECK(RunUntil([this] { return DesktopProbe::Placement(*form) == TRect {40, 50, 320, 200}; }));
}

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
    second->Hide();
}

TEST_CASE_FIXTURE(Fixture, "Hide keeps the window's state, and Show shows it as it was")
{
    form->Label1->SetCaption("Kept");
    form->Memo1->Append("kept text\nsecond line");
    const std::string text = form->Memo1->Text();
    const TRect placement = DesktopProbe::Placement(*form);

    form->Hide();
    CHECK(!form->Visible());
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
    for (const Row &row : rows) {
        CAPTURE(row.from->Name);
        CHECK(DesktopProbe::TabFrom(row.from->Handle()) == &row.to->Handle());
    }
}

TEST_CASE_FIXTURE(Fixture, "a label shows its layout's caption, then each caption set")
{
    // A fresh window's label, as its layout gives it.
    static TConformance_Form *fresh = nullptr;
    if (!fresh)
        Application->CreateForm(fresh);
    CHECK(DesktopProbe::LabelText(*fresh->Label1) == "Label1");
    CHECK(fresh->Label1->Caption() == "Label1");
    const char *captions[] = {"Running", "", "A caption far longer than the label's box", "ÄÖÜ €"};
    for (const char *caption : captions) {
        CAPTURE(caption);
        fresh->Label1->SetCaption(caption);
        CHECK(DesktopProbe::LabelText(*fresh->Label1) == caption);
        CHECK(fresh->Label1->Caption() == caption);
    }
}

TEST_CASE("FormatCount writes a count's digits in groups of three, as the locale separates them")
{
    struct Row
    {
        std::size_t count;
        std::vector<std::string> groups;
    };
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
        std::size_t at = 0;
        for (std::size_t i = 0; i < row.groups.size(); ++i) {
            const std::string &group = row.groups[i];
            REQUIRE(written.compare(at, group.size(), group) == 0);
            at += group.size();
            if (i + 1 == row.groups.size())
                break;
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
        CHECK(at == written.size());
    }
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
    const Row rows[] = {
        {MissingClass, false, true},
        {MalformedClass, true, false},
        {HtmlClass, true, true},
    };
    for (const Row &row : rows) {
        CAPTURE(row.className);
        std::string error;
        bool exists = false;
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
    OnFailure() = [&](const std::string &message) { failures.push_back(message); };
    TNamed_Form<MalformedClass> *malformed = nullptr;
    CHECK_THROWS(Application->CreateForm(malformed));
    TNamed_Form<HtmlClass> *html = nullptr;
    CHECK_THROWS(Application->CreateForm(html));
    OnFailure() = nullptr;
    REQUIRE(failures.size() == 2);
    CHECK(failures[0].starts_with("Layout TMalformed_Form.ui is unusable: "));
    CHECK(failures[0].find("(line ") != std::string::npos);
    CHECK(failures[1].starts_with(
        "Layout THtml_Form.ui is unusable: it is not a Qt Designer layout"));
}
