#include "failurereport.h"
#include "headlesscontrol.h"
#include "headlessform.h"
#include "headlessimage.h"
#include "headlesswidgetset.h"
#include "tapplication.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <stdexcept>

namespace {

class TProbe_Form;
// Declared ahead of the class because FormCreate reads it. CreateForm fills it through its
// argument, and the fixture empties it after each test.
TProbe_Form *Probe_Form = nullptr;

// A window with one image, whose handlers record what they saw.
class TProbe_Form : public TForm
{
public:
    // Set from the layout through Bind; null until then.
    TImage *Image1 = nullptr;

    int creates = 0;
    bool reachedThroughGlobal = false;
    bool builtWhenCreated = false;
    TObject *createSender = nullptr;
    // Body of the paint handler, chosen by each test; while it is empty, painting runs the handler
    // without effect.
    std::function<void()> paintAction;

    void FormCreate(TObject *Sender)
    {
        ++creates;
        createSender = Sender;
        // True for the form created into the global. A form created into another variable gets
        // false here, and its drawing below goes to the first form's image.
        reachedThroughGlobal = Probe_Form == this;
        builtWhenCreated = Image1 != nullptr;
        // Drawing through the global while the window is still being built.
        Probe_Form->Image1->Canvas()->Brush.Color = RGBToColor(255, 0, 0);
        Probe_Form->Image1->Canvas()->FillRect(0, 0, 10, 10);
        // Counts as one showing, which the tests of ShowCount rely on. A handler that throws
        // before reaching such a call leaves the window hidden.
        Show();
    }
    void FailingCreate(TObject *) { throw std::runtime_error("creation failed"); }
    void Image1Paint(TObject *)
    {
        if (paintAction)
            paintAction();
    }

protected:
    // The strings are the link to the layout: the class name is the key it is stored under, and
    // control and handler names must match those in its elements. A layout may leave a handler
    // registered here unused, but naming one that is not registered makes CreateForm throw, as
    // does a bound control that is missing or of another kind.
    void Bind(TFormBinder &binder) override
    {
        binder.Class("TProbe_Form");
        binder.Control("Image1", Image1);
        binder.Handler("FormCreate", this, &TProbe_Form::FormCreate);
        binder.Handler("FailingCreate", this, &TProbe_Form::FailingCreate);
        binder.Handler("Image1Paint", this, &TProbe_Form::Image1Paint);
    }
};

// Passing a list replaces the default, so the paint event is gone unless the caller includes it.
// The geometry is put in front in either case, giving a control 50 wide and 40 high.
TXmlElement ImageElement(std::vector<TXmlElement> inside = {Event("OnPaint", "Image1Paint")})
{
    inside.insert(inside.begin(), Geometry(10, 10, 50, 40));
    return Widget("TImage", "Image1", inside);
}

// An application on the headless widget set, whose failures are recorded.
struct Fixture
{
    Fixture()
    {
        auto set = std::make_unique<HeadlessWidgetSet>();
        // Taken before the move below: moving the unique_ptr hands over ownership but leaves the
        // object where it is, so this pointer stays good while the application holds the set.
        widgetSet = set.get();
        widgetSet->layouts["TProbe_Form"] = Ui({Event("OnCreate", "FormCreate"), ImageElement()});
        application = std::make_unique<TApplication>(std::move(set));
        // The recorder captures this fixture, so it must not outlive it; the destructor clears it.
        OnFailure() = [this](const std::string &message) { reports.push_back(message); };
        RequireDerivedFormResource = true;
    }
    ~Fixture()
    {
        // The application goes first, while the recorder and its list still exist to take a
        // failure raised during teardown. Clearing the recorder afterwards also meets the
        // precondition of the last test, which requires that none is set.
        application.reset();
        OnFailure() = nullptr;
        Probe_Form = nullptr;
    }

    // The cast is unchecked and holds because the fixture's forms are made by the headless widget
    // set.
    HeadlessForm &Window(TForm *form) { return static_cast<HeadlessForm &>(form->Handle()); }

    HeadlessWidgetSet *widgetSet = nullptr;
    std::unique_ptr<TApplication> application;
    std::vector<std::string> reports;
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "a window is built from its layout before its creation handler runs")
{
    application->CreateForm(Probe_Form);
    REQUIRE(Probe_Form);
    CHECK(application->MainForm() == Probe_Form);
    CHECK(Probe_Form->Name == "Probe_Form");
    CHECK(Window(Probe_Form).Caption() == "Probe");
    CHECK(Window(Probe_Form).Bounds() == TRect {30, 40, 200, 100});
    REQUIRE(Probe_Form->Image1);
    CHECK(Probe_Form->Image1->Bounds == TRect {10, 10, 50, 40});

    CHECK(Probe_Form->creates == 1);
    CHECK(Probe_Form->reachedThroughGlobal);
    CHECK(Probe_Form->builtWhenCreated);
    CHECK(Probe_Form->createSender == Probe_Form);
    CHECK(reports.empty());
    // Shown by its handler, once it was complete.
    CHECK(Window(Probe_Form).ShowCount() == 1);

    // A second window is not the main one.
    TProbe_Form *second = nullptr;
    application->CreateForm(second);
    CHECK(application->MainForm() == Probe_Form);
}

TEST_CASE_FIXTURE(Fixture, "a layout without a geometry: the window at 0, 0, 400 x 300")
{
    TXmlElement ui = Ui({ImageElement()});
    std::erase_if(ui.Children[1].Children, [](const TXmlElement &element) {
        const std::string *name = element.Attribute("name");
        return name && *name == "geometry";
    });
    widgetSet->layouts["TProbe_Form"] = ui;
    application->CreateForm(Probe_Form);
    REQUIRE(Probe_Form);
    CHECK(Window(Probe_Form).Bounds() == TRect {0, 0, 400, 300});
    CHECK(reports.empty());
}

TEST_CASE_FIXTURE(Fixture,
                  "the desktop changes under the windows: each placed again from where it stands")
{
    // Two monitors side by side, 800 x 600 each; the window's title bar is its top row.
    const std::vector<TRect> two {{0, 0, 800, 600}, {800, 0, 800, 600}};
    struct Row
    {
        const char *name;
        TRect before; // where the window stands on the two monitors
        std::vector<TRect> after;
        TPoint expected;
    };
    const Row rows[] = {
        {"the second monitor goes: moved back onto the first",
         {900, 100, 200, 100},
         {{0, 0, 800, 600}},
         {600, 100}},
        {"it goes from under half the title bar",
         {700, 100, 200, 100},
         {{0, 0, 800, 600}},
         {600, 100}},
        {"it goes, the window wholly on the first: stays",
         {100, 100, 200, 100},
         {{0, 0, 800, 600}},
         {100, 100}},
        {"the second shrinks under the title bar",
         {900, 100, 200, 100},
         {{0, 0, 800, 600}, {800, 0, 250, 600}},
         {850, 100}},
        {"the second shrinks, the title bar still on it",
         {850, 100, 200, 100},
         {{0, 0, 800, 600}, {800, 0, 300, 200}},
         {850, 100}},
        {"a third monitor added: nothing moves",
         {900, 500, 200, 100},
         {{0, 0, 800, 600}, {800, 0, 800, 600}, {1600, 0, 800, 600}},
         {900, 500}},
        {"a panel takes the top 150 rows",
         {900, 100, 200, 100},
         {{0, 150, 800, 450}, {800, 150, 800, 450}},
         {900, 150}},
    };
    for (const bool shown : {true, false}) {
        for (const Row &row : rows) {
            INFO(row.name << (shown ? ", shown" : ", hidden"));
            widgetSet->Desktop().SetWorkAreas(two);
            if (!Probe_Form)
                application->CreateForm(Probe_Form);
            REQUIRE(Probe_Form);
            Probe_Form->Handle().SetBounds(row.before);
            REQUIRE(Window(Probe_Form).Bounds() == row.before);
            if (shown)
                Probe_Form->Show();
            else
                Probe_Form->Hide();
            widgetSet->Desktop().SetWorkAreas(row.after);
            CHECK(Window(Probe_Form).Bounds()
                  == TRect {row.expected.X, row.expected.Y, row.before.Width, row.before.Height});
            CHECK(Probe_Form->Visible() == shown);
        }
    }
    CHECK(reports.empty());
}

TEST_CASE_FIXTURE(Fixture, "what happens when a window cannot be built")
{
    // One row of the table. A layout of nullopt means none is stored, passedOn says whether
    // CreateForm throws, and an empty report means that no failure may be recorded.
    struct Case
    {
        const char *name;
        std::optional<TXmlElement> layout;
        bool layoutRequired;
        bool passedOn;
        const char *report;
    };
    const Case cases[] = {
        {"creation handler fails", Ui({Event("OnCreate", "FailingCreate"), ImageElement()}), true,
         false, "creation failed"},
        {"no layout, layout required", std::nullopt, true, true,
         "Layout TProbe_Form.ui of TProbe_Form not found"},
        {"no layout, layout optional", std::nullopt, false, false, ""},
        {"unusable layout", E("html", {}), true, true,
         "Layout TProbe_Form.ui is unusable: it is not a Qt Designer layout"},
        {"binding to a missing handler", Ui({Event("OnCreate", "NoSuchHandler"), ImageElement()}),
         true, true, "TProbe_Form has no handler \"NoSuchHandler\""},
        {"an image's event bound to a missing handler",
         Ui({ImageElement({Event("OnPaint", "NoPaint")})}), true, true,
         "TProbe_Form has no handler \"NoPaint\""},
        {"control field missing from the layout", Ui({Event("OnCreate", "FormCreate")}), true, true,
         "Layout of TProbe_Form has no TImage named Image1"},
        {"control field of another kind", Ui({Widget("TLabel", "Image1", {})}), true, true,
         "Layout of TProbe_Form has no TImage named Image1"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        // The rows share one fixture, so what the row before recorded and stored has to be
        // replaced or erased first.
        reports.clear();
        if (c.layout)
            widgetSet->layouts["TProbe_Form"] = *c.layout;
        else
            widgetSet->layouts.erase("TProbe_Form");
        RequireDerivedFormResource = c.layoutRequired;
        bool thrown = false;
        try {
            application->CreateForm(Probe_Form);
        } catch (const std::exception &) {
            thrown = true;
        }
        CHECK(thrown == c.passedOn);
        // The global carries over between rows, which gives this check its force: the first row
        // leaves a form in it, so the null expected after the second shows that a failed
        // CreateForm empties the variable.
        CHECK((Probe_Form != nullptr) == !c.passedOn);
        if (*c.report) {
            // A failure is reported exactly once, whether or not it is also thrown. The text is
            // searched for, so the message may say more around it.
            REQUIRE(reports.size() == 1);
            CHECK(reports.front().find(c.report) != std::string::npos);
        } else {
            CHECK(reports.empty());
        }
    }
}

TEST_CASE_FIXTURE(Fixture, "a failing creation handler: reported, the window completed and main")
{
    widgetSet->layouts["TProbe_Form"] = Ui({Event("OnCreate", "FailingCreate"), ImageElement()});
    application->CreateForm(Probe_Form);
    REQUIRE(Probe_Form);
    CHECK(application->MainForm() == Probe_Form);
    CHECK(Probe_Form->Image1);
    // FailingCreate throws without calling Show, and completing the window does not show it
    // either.
    CHECK(!Probe_Form->Visible());
    CHECK(reports == std::vector<std::string> {"creation failed"});
}

TEST_CASE_FIXTURE(Fixture, "running shows the main window; closing it ends the loop, others hide")
{
    application->CreateForm(Probe_Form);
    TProbe_Form *second = nullptr;
    application->CreateForm(second);
    // Undoes the Show of the creation handler, so that the window's being visible inside the loop
    // is the work of Run. The count of 2 at the end is that first showing plus this one.
    Probe_Form->Hide();

    // Queued before Run, so it executes inside the loop. Without the Close at its end the next
    // posted handler would run and fail the test.
    widgetSet->Post([&] {
        CHECK(Probe_Form->Visible());
        // Closing the second window only hides it; the loop goes on.
        second->Close();
        CHECK(!second->Visible());
        Probe_Form->Close();
    });
    // Dropped: the loop ends with the handler that closed the main window.
    widgetSet->Post([&] { FAIL("the loop went on after the main window closed"); });
    application->Run();
    // The handler that never ran was discarded, not left in the queue.
    CHECK(widgetSet->Pending() == 0);
    CHECK(Window(Probe_Form).ShowCount() == 2);
    // The main window goes with the program, unhidden: a desktop may wait for each window hidden.
    CHECK_MESSAGE(Probe_Form->Visible(), "closing the main window hid it");
}

TEST_CASE_FIXTURE(Fixture, "the image: its picture, its repaint and its paint event")
{
    application->CreateForm(Probe_Form);
    TImage &image = *Probe_Form->Image1;
    auto &native = static_cast<HeadlessImage &>(image.Handle());

    // The creation handler's drawing made the picture, white at the control's size, and asked for
    // one repaint.
    REQUIRE(!image.Picture().Empty());
    CHECK(image.Picture().Width == 50);
    CHECK(image.Picture().Height == 40);
    // Pixels read as alpha, red, green, blue. The fill from 0,0 to 10,10 leaves out its right and
    // bottom edges, so 10,10 is the first untouched pixel on the diagonal and still white.
    CHECK(image.Picture().Pixel(0, 0) == 0xffff0000u);
    CHECK(image.Picture().Pixel(10, 10) == 0xffffffffu);
    CHECK(native.Invalidations() == 1);

    // A repaint copies the picture into a buffer of the control's size, then raises OnPaint
    // with the buffer's canvas.
    std::vector<std::uint32_t> pixels(50 * 40, 0x12345678u);
    const TSurface buffer {reinterpret_cast<std::uint8_t *>(pixels.data()), 50, 40, 50 * 4};
    bool canvasWasBuffer = false;
    Probe_Form->paintAction = [&] {
        canvasWasBuffer = image.Canvas() != nullptr;
        image.Canvas()->Brush.Color = RGBToColor(0, 0, 255);
        // Reaches past the 50 by 40 buffer on purpose: clipping leaves columns 40 to 49 and rows
        // 30 to 39.
        image.Canvas()->FillRect(40, 30, 60, 60);
    };
    image.Paint(buffer);
    CHECK(canvasWasBuffer);
    CHECK(pixels[0] == 0xffff0000u);
    CHECK(pixels[10 * 50 + 10] == 0xffffffffu);
    // Index 39 * 50 + 49 = 1999 is the last of the 2000 pixels, inside the clipped blue fill.
    CHECK(pixels[39 * 50 + 49] == 0xff0000ffu);
    // Drawn on the buffer only: the picture is as it was.
    CHECK(image.Picture().Pixel(49, 39) == 0xffffffffu);

    // Drawing on the picture after a repaint asks for another.
    Probe_Form->paintAction = nullptr;
    image.Canvas()->FillRect(0, 0, 1, 1);
    image.Canvas()->FillRect(1, 1, 2, 2);
    // Two drawings add one request to the earlier one: after the first, a repaint is already
    // pending and the second asks for nothing more.
    CHECK(native.Invalidations() == 2);

    // A buffer larger than the picture is clear around it.
    std::vector<std::uint32_t> large(60 * 50, 0x12345678u);
    image.Paint({reinterpret_cast<std::uint8_t *>(large.data()), 60, 50, 60 * 4});
    CHECK(large[0] == 0xffff0000u);
    // Column 55 of the first row lies right of the 50 wide picture, and index 45 * 60 starts row
    // 45, below its 40 rows. Both change from the starting value to zero, so the surroundings are
    // cleared and not merely skipped.
    CHECK(large[55] == 0u);
    CHECK(large[45 * 60] == 0u);
}

TEST_CASE_FIXTURE(Fixture, "an image without a picture paints nothing and raises no paint event")
{
    // Without a creation event FormCreate does not run, so nothing is drawn and no picture comes
    // into being.
    widgetSet->layouts["TProbe_Form"] = Ui({ImageElement()});
    application->CreateForm(Probe_Form);
    bool painted = false;
    Probe_Form->paintAction = [&] { painted = true; };
    std::vector<std::uint32_t> pixels(50 * 40, 7u);
    Probe_Form->Image1->Paint({reinterpret_cast<std::uint8_t *>(pixels.data()), 50, 40, 50 * 4});
    CHECK(!painted);
    CHECK(pixels[0] == 7u);
}

TEST_CASE_FIXTURE(Fixture, "a paint handler that fails is reported once, from the event loop")
{
    application->CreateForm(Probe_Form);
    Probe_Form->paintAction = [] { throw std::runtime_error("paint failed"); };
    std::vector<std::uint32_t> pixels(50 * 40);
    const TSurface buffer {reinterpret_cast<std::uint8_t *>(pixels.data()), 50, 40, 50 * 4};
    // Neither call lets the exception out to the painting code, and the two failures end as a
    // single report.
    Probe_Form->Image1->Paint(buffer);
    Probe_Form->Image1->Paint(buffer);
    // Not while painting.
    CHECK(reports.empty());
    widgetSet->ProcessEvents();
    CHECK(reports == std::vector<std::string> {"paint failed"});
}

TEST_CASE_FIXTURE(Fixture,
                  "each control made as its kind, with its accessible text, in the tab order")
{
    const auto accessible = [](const char *name, const char *description) {
        return std::vector<TXmlElement> {
            Property("accessibleName", Value("string", name)),
            Property("accessibleDescription", Value("string", description))};
    };
    std::vector<TXmlElement> image = accessible("Map", "The map area");
    image.push_back(Geometry(10, 10, 50, 40));
    std::vector<TXmlElement> label = accessible("First", "");
    label.push_back(Property("text", Value("string", "Label1")));
    // The elements come as image, label, memo while the tab stops say memo, image, label, so the
    // two orders cannot be mistaken for each other. The form has no field for the label or the
    // memo; they are made all the same and found by name.
    widgetSet->layouts["TProbe_Form"]
        = Ui({Widget("TImage", "Image1", image), Widget("TLabel", "Label1", label),
              Widget("TMemo", "Trace_Memo", accessible("Trace", "What the program reports"))},
             {E("tabstops", {},
                {Value("tabstop", "Trace_Memo"), Value("tabstop", "Image1"),
                 Value("tabstop", "Label1")})});
    application->CreateForm(Probe_Form);
    REQUIRE(Probe_Form);
    REQUIRE(Probe_Form->Controls().size() == 3);

    // A control of another kind would give null here and stop at the REQUIRE below.
    auto *imageControl = dynamic_cast<TImage *>(Probe_Form->FindControl("Image1"));
    auto *labelControl = dynamic_cast<TLabel *>(Probe_Form->FindControl("Label1"));
    auto *memoControl = dynamic_cast<TMemo *>(Probe_Form->FindControl("Trace_Memo"));
    REQUIRE(imageControl);
    REQUIRE(labelControl);
    REQUIRE(memoControl);
    CHECK(labelControl->Caption() == "Label1");

    struct Row
    {
        TControl *control;
        const char *name;
        const char *description;
    };
    const Row rows[] = {
        {imageControl, "Map", "The map area"},
        {labelControl, "First", ""},
        {memoControl, "Trace", "What the program reports"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.control->Name);
        // Casting to a reference throws if the native control is not a headless one, which ends
        // the test instead of reading through a wrong type.
        const auto &told = dynamic_cast<HeadlessControl &>(row.control->Handle());
        CHECK(told.accessibleName == row.name);
        CHECK(told.accessibleDescription == row.description);
    }

    // Tab goes as the layout orders them, not as they were made.
    HeadlessForm &window = Window(Probe_Form);
    std::vector<TWSControl *> visited;
    for (int i = 0; i < 3; ++i) {
        // The first press lands on the first tab stop, so three presses visit each control once.
        window.PressTab();
        visited.push_back(dynamic_cast<TWSControl *>(window.Focus()));
    }
    CHECK(visited
          == std::vector<TWSControl *> {&memoControl->Handle(), &imageControl->Handle(),
                                        &labelControl->Handle()});
}

TEST_CASE("the application made from a command line runs on the build's widget set")
{
    char program[] = "probe";
    char option[] = "-style";
    // Shaped like the arguments of main: writable strings, closed by a null that argc does not
    // count.
    char *argv[] = {program, option, nullptr};
    int argc = 2;
    TApplication application(argc, argv);
    CHECK(Application == &application);
    // This constructor gets its widget set from CreateWidgetSet, whose result here derives from
    // the headless one, so the cast holds.
    auto &widgetSet = static_cast<HeadlessWidgetSet &>(application.WidgetSet());
    CHECK(widgetSet.commandLine == std::vector<std::string> {"probe", "-style"});

    // Initialize hands the widget set the desktop entry's name.
    application.DesktopFileName = "org.example.probe";
    application.Initialize();
    CHECK(widgetSet.initialized);
    CHECK(widgetSet.desktopFileName == "org.example.probe");
}

TEST_CASE("failures reach the error message of the living application's widget set")
{
    // With a recorder installed, failures would go there and the widget sets' error lists would
    // stay empty.
    REQUIRE(!OnFailure());
    auto outerSet = std::make_unique<HeadlessWidgetSet>();
    // Taken before the set is moved into the application, to read its errors afterwards.
    HeadlessWidgetSet &outer = *outerSet;
    TApplication outerApplication(std::move(outerSet));
    ReportFailure("first");
    CHECK(outer.errors == std::vector<std::string> {"first"});
    {
        auto innerSet = std::make_unique<HeadlessWidgetSet>();
        HeadlessWidgetSet &inner = *innerSet;
        // While it lives, this application receives the failures. The end of the block destroys it
        // and hands them back to the outer one.
        const TApplication innerApplication(std::move(innerSet));
        ReportFailure("second");
        // A failure caught while painting waits for the event loop.
        PostFailure("third");
        CHECK(inner.errors == std::vector<std::string> {"second"});
        inner.ProcessEvents();
        CHECK(inner.errors == std::vector<std::string> {"second", "third"});
    }
    // The application before takes them again.
    ReportFailure("fourth");
    // Neither the second nor the third failure reached the outer set, and nothing was left queued
    // on it.
    CHECK(outer.errors == std::vector<std::string> {"first", "fourth"});
    CHECK(outer.Pending() == 0);
}
