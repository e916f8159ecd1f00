#include "exception.h"
#include "layout.h"
#include "uielements.h"

#include <doctest/doctest.h>

#include <string>

namespace {

std::string ErrorOf(const TXmlElement &ui)
{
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

    CHECK(form.ClassName == "TProbe_Form");
    CHECK(form.Name == "Probe_Form");
    CHECK(form.HasBounds);
    CHECK(form.Bounds == TRect {30, 40, 200, 100});
    CHECK(form.Caption == "Probe");
    CHECK(form.Events == std::vector<TEventBinding> {{"OnCreate", "FormCreate"}});
    CHECK(form.TabOrder == std::vector<std::string> {"Trace_Memo"});
    REQUIRE(form.Controls.size() == 3);

    const TControlLayout &image = form.Controls[0];
    CHECK(image.Kind == "TImage");
    CHECK(image.Name == "Image1");
    CHECK(image.Bounds == TRect {21, 14, 476, 457});
    CHECK(image.Events == std::vector<TEventBinding> {{"OnPaint", "Image1Paint"}});
    CHECK(image.AccessibleName == "Map");

    CHECK(form.Controls[1].Caption == "Label1");

    const TControlLayout &memo = form.Controls[2];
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
         "Image1's geometry has no whole number width"},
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
        CHECK(error.find(c.error) != std::string::npos);
    }

    // Every error found is told, not only the first.
    const std::string both = ErrorOf(Ui({Event("OnClick", "X"), Widget("TGadget", "G", {})}));
    CHECK(both.find("OnClick") != std::string::npos);
    CHECK(both.find("TGadget") != std::string::npos);
}
