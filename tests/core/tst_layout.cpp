/*
 * Checks how ReadFormLayout turns the element tree of a Qt Designer form into a TFormLayout, and
 * which trees it refuses. The trees are put together in code with Ui, Widget, Property, Geometry
 * and Event. The first test compares the fields of a valid form, the second looks for a fragment
 * of the refusal's message, and the third pins the whole message for a bad number. Refusals go
 * through ErrorOf, which turns the exception into text, so an empty string stands for a layout
 * that was accepted.
 */
#include "exception.h"
#include "layout.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <string>

namespace {

std::string ErrorOf(const TXmlElement &ui)
{
    // The layout read is dropped, so a test that also wants its fields has to read it again. An
    // exception of another type is not caught here and fails the test case.
    try {
        ReadFormLayout(ui);
    } catch (const Exception &e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST_CASE("a window and its controls, as the layout gives them")
{
    const TFormLayout form = ReadFormLayout(
        Ui({Event("OnCreate", "FormCreate"),
            Widget("TImage", "Image1",
                   {Geometry(21, 14, 476, 457), Event("OnPaint", "Image1Paint"),
                    Property("accessibleName", Value("string", "Map"))}),
            Widget("TLabel", "Label1",
                   {Geometry(13, 10, 31, 13), Property("text", Value("string", "Label1"))}),
            Widget("TMemo", "Trace_Memo",
                   {Geometry(5, 76, 265, 344),
                    Property("verticalScrollBarPolicy", Value("enum", "Qt::ScrollBarAlwaysOff")),
                    Property("tabChangesFocus", Value("bool", "true")),
                    Property("lineWrapMode", Value("enum", "QPlainTextEdit::WidgetWidth"))})},
           {E("tabstops", {}, {Value("tabstop", "Trace_Memo")})}));

    // The call above does not give the window's class, name, bounds or caption, so these expected
    // values have to match what Ui fills in.
    CHECK(form.ClassName == "TProbe_Form");
    CHECK(form.Name == "Probe_Form");
    CHECK(form.HasBounds);
    CHECK(form.Bounds == TRect {30, 40, 200, 100});
    CHECK(form.Caption == "Probe");
    CHECK(form.Events == std::vector<TEventBinding> {{"OnCreate", "FormCreate"}});
    CHECK(form.TabOrder == std::vector<std::string> {"Trace_Memo"});
    // REQUIRE ends the test case here when the count is wrong; the indexes below would otherwise
    // reach past the end of the vector.
    REQUIRE(form.Controls.size() == 3);

    const TControlLayout &image = form.Controls[0];
    CHECK(image.Kind == "TImage");
    CHECK(image.Name == "Image1");
    CHECK(image.Bounds == TRect {21, 14, 476, 457});
    CHECK(image.Events == std::vector<TEventBinding> {{"OnPaint", "Image1Paint"}});
    CHECK(image.AccessibleName == "Map");

    CHECK(form.Controls[1].Caption == "Label1");

    const TControlLayout &memo = form.Controls[2];
    // The layout turns off the vertical bar and does not mention the horizontal one, so the next
    // check pins the default, which is to have it.
    CHECK(!memo.VerticalScrollBar);
    CHECK(memo.HorizontalScrollBar);
    CHECK(memo.TabChangesFocus);
    CHECK(memo.WordWrap);
}

TEST_CASE("what a layout may not hold")
{
    struct Case
    {
        const char *name;
        TXmlElement ui;
        // A fragment that the message must contain; the words around it may change without
        // breaking the row.
        const char *error;
    };
    const Case cases[] = {
        {"not a layout", E("html", {}), "not a Qt Designer layout"},
        {"no window", E("ui", {}, {Value("class", "TProbe_Form")}), "holds no window"},
        {"a window of another kind", E("ui", {}, {Widget("QMainWindow", "Probe_Form", {})}),
         "the window must be a QWidget, not QMainWindow"},
        {"a control of an unknown kind", Ui({Widget("TNoSuchControl", "Gadget", {})}),
         "no control of kind TNoSuchControl (Gadget) can be made"},
        {"a control without a name", Ui({E("widget", {{"class", "TImage"}})}),
         "a control of kind TImage has no name"},
        {"the window binds an unknown event", Ui({Event("OnClick", "FormCreate")}),
         "Probe_Form has no event OnClick"},
        {"a control binds an unknown event",
         Ui({Widget("TImage", "Image1", {Event("OnCreate", "FormCreate")})}),
         "Image1 has no event OnCreate"},
        {"a property the control does not have",
         Ui({Widget("TImage", "Image1", {Property("text", Value("string", "x"))})}),
         "Image1 (TImage) has no property text"},
        {"a value of the wrong type",
         Ui({Widget("TLabel", "Label1", {Property("text", Value("number", "1"))})}),
         "Label1's text is not a string"},
        {"a geometry without a width",
         Ui({Widget(
             "TImage", "Image1",
             {Property("geometry",
                       E("rect", {}, {Value("x", "1"), Value("y", "2"), Value("height", "3")}))})}),
         "Image1's geometry has no width"},
        {"a control inside a control",
         Ui({Widget("TImage", "Image1", {Widget("TLabel", "Label1", {})})}),
         "Image1 holds controls of its own"},
        {"an arranged layout", Ui({E("layout", {{"class", "QVBoxLayout"}})}),
         "arranges its controls with a layout"},
        {"signal connections", Ui({}, {E("connections", {}, {E("connection", {})})}),
         "<connections> are not supported"},
        {"a tab stop that is no control",
         Ui({}, {E("tabstops", {}, {Value("tabstop", "Nothing")})}), "the tab order names Nothing"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        const std::string error = ErrorOf(c.ui);
        CAPTURE(error);
        // A layout wrongly accepted gives an empty string, in which no fragment is found, so that
        // fails the row too.
        CHECK(error.find(c.error) != std::string::npos);
    }

    // Every error found is told, not only the first.
    const std::string both = ErrorOf(Ui({Event("OnClick", "X"), Widget("TGadget", "G", {})}));
    // The two errors lie at different levels, an event of the window and the kind of a control, so
    // reading has to go on past the one to meet the other.
    CHECK(both.find("OnClick") != std::string::npos);
    CHECK(both.find("TGadget") != std::string::npos);
}

TEST_CASE("a geometry's numbers: an optional sign and decimal digits, nothing else, within int")
{
    struct Row
    {
        const char *text;
        bool number;
        // Compared only where number is true; the refused rows hold 0 as a filler.
        int value;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int, and the minus sign would be applied only after it.
    const Row rows[] = {
        {"0", true, 0},
        {"21", true, 21},
        {"007", true, 7},
        {"+3", true, 3},
        {"-5", true, -5},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},
        {"1.5", false, 0},
        {"47 6", false, 0},
        {" 47", false, 0},
        {"47 ", false, 0},
        {"47\n", false, 0},
        {"12a", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"--3", false, 0},
        {"+-3", false, 0},
        {"-+3", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
    };
    // Each of the four numbers is read by the same rule; width and height may not be negative.
    const char *fields[] = {"x", "y", "width", "height"};
    for (const Row &row : rows) {
        for (int field = 0; field < 4; ++field) {
            CAPTURE(row.text);
            CAPTURE(fields[field]);
            // The other three fields keep distinct numbers, so a value read into the wrong place
            // shows. With "21" as the width the four texts are 1, 2, 21 and 4.
            std::string numbers[] = {"1", "2", "3", "4"};
            numbers[field] = row.text;
            const TXmlElement ui = Ui({Widget(
                "TImage", "Image1", {Geometry(numbers[0], numbers[1], numbers[2], numbers[3])})});
            const std::string error = ErrorOf(ui);
            CAPTURE(error);
            if (!row.number) {
                CHECK(error
                      == "Image1's geometry: " + std::string(fields[field]) + " \"" + row.text
                          + "\" is not a whole number from -2147483648 to 2147483647");
            } else if (row.value < 0 && field >= 2) {
                // Fields 2 and 3 are the width and the height: "-5" is fine as x but refused here,
                // and this message gives the number without quotes. "-0" has the value 0 and so
                // does not come this way.
                CHECK(error
                      == "Image1's geometry: " + std::string(fields[field]) + " " + row.text
                          + " is negative");
            } else {
                CHECK(error.empty());
                // CHECK notes a failure and goes on. Without this the read below would throw out
                // of the test case and the remaining rows would not run.
                if (!error.empty())
                    continue;
                const TRect bounds = ReadFormLayout(ui).Controls.front().Bounds;
                const int read[] = {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
                for (int other = 0; other < 4; ++other)
                    CHECK(read[other] == (other == field ? row.value : other + 1));
            }
        }
    }

    // The window's own geometry follows the same rule.
    const std::string error = ErrorOf(
        E("ui", {}, {Widget("QWidget", "Probe_Form", {Geometry("196", "131.5", "653", "487")})}));
    // Comparing with 0 asks that the message starts with this text, not merely that it holds it.
    CHECK(error.find("Probe_Form's geometry: y \"131.5\" is not a whole number") == 0);
}
