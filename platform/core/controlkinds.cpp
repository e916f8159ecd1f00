/*
 * Holds the table that ties a control's class name to its permitted properties, its events and the
 * function that makes it. Lookups by name scan the table in order and return pointers into it.
 */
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
    // Built on the first call and kept, so pointers to its entries stay valid.
    static const std::vector<TControlKind> kinds {
        {TImage::Kind,
         {"geometry", "accessibleName", "accessibleDescription"},
         {{"OnPaint", &ImagePaint}},
         &Make<TImage>},
        {TLabel::Kind,
         {"geometry", "text", "accessibleName", "accessibleDescription"},
         {},
         &Make<TLabel>},
        {TMemo::Kind,
         {"geometry", "accessibleName", "accessibleDescription", "verticalScrollBarPolicy",
          "horizontalScrollBarPolicy", "lineWrapMode", "tabChangesFocus"},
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
