#include "controlkinds.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"

namespace {

// Gives each control class a function of the same signature, so that its address fits the table's
// Make field.
template<class C>
std::unique_ptr<TControl> Make(TForm &owner, const TControlLayout &layout, TWidgetSet &widgetSet)
{
    return std::make_unique<C>(owner, layout, widgetSet);
}

TNotifyEvent &ImagePaint(TControl &control)
{
    // The cast is unchecked: control must really be a TImage.
    return static_cast<TImage &>(control).OnPaint;
}

} // namespace

const TControlProperty *TControlKind::FindProperty(std::string_view name) const
{
    for (const TControlProperty &property : Properties) {
        if (property.Name == name)
            return &property;
    }
    return nullptr;
}

const TControlEvent *TControlKind::FindEvent(std::string_view name) const
{
    for (const TControlEvent &event : Events) {
        if (event.Name == name)
            return &event;
    }
    return nullptr;
}

const std::vector<TControlKind> &ControlKinds()
{
    // The properties that more than one kind has, made before the table that copies them.
    static const TControlProperty geometry {
        "geometry",
        [](const TLayoutValue &value, TControlLayout &control) { control.Bounds = value.Rect(); }};
    static const TControlProperty accessibleName {
        "accessibleName", [](const TLayoutValue &value, TControlLayout &control) {
            control.AccessibleName = value.Text("string");
        }};
    static const TControlProperty accessibleDescription {
        "accessibleDescription", [](const TLayoutValue &value, TControlLayout &control) {
            control.AccessibleDescription = value.Text("string");
        }};
    static const std::vector<TControlKind> kinds {
        {TImage::Kind,
         {geometry, accessibleName, accessibleDescription},
         {{"OnPaint", &ImagePaint}},
         &Make<TImage>},
        {TLabel::Kind,
         {geometry,
          {"text",
           [](const TLayoutValue &value, TControlLayout &control) {
               control.Caption = value.Text("string");
           }},
          accessibleName,
          accessibleDescription},
         {},
         &Make<TLabel>},
        {TMemo::Kind,
         {geometry,
          accessibleName,
          accessibleDescription,
          {"verticalScrollBarPolicy",
           [](const TLayoutValue &value, TControlLayout &control) {
               control.VerticalScrollBar = value.ScrollBar();
           }},
          {"horizontalScrollBarPolicy",
           [](const TLayoutValue &value, TControlLayout &control) {
               control.HorizontalScrollBar = value.ScrollBar();
           }},
          {"lineWrapMode",
           [](const TLayoutValue &value, TControlLayout &control) {
               control.WordWrap = value.Text("enum") != "QPlainTextEdit::NoWrap";
           }},
          {"tabChangesFocus",
           [](const TLayoutValue &value, TControlLayout &control) {
               control.TabChangesFocus = value.Bool();
           }}},
         {},
         &Make<TMemo>},
    };
    return kinds;
}

const TControlKind *FindControlKind(std::string_view name)
{
    for (const TControlKind &kind : ControlKinds()) {
        if (kind.Name == name)
            return &kind;
    }
    return nullptr;
}
