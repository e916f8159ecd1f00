#include "tformbuilder.h"
#include "exception.h"
#include "layout.h"
#include "tapplication.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"
#include "twidgetset.h"

#include <algorithm>

namespace {

std::unique_ptr<TControl> MakeControl(TForm &form, const TControlLayout &layout,
                                      TWidgetSet &widgetSet)
{
    if (layout.Kind == TImage::Kind)
        return std::make_unique<TImage>(form, layout, widgetSet);
    if (layout.Kind == TLabel::Kind)
        return std::make_unique<TLabel>(form, layout, widgetSet);
    return std::make_unique<TMemo>(form, layout, widgetSet);
}

TNotifyEvent Handler(const TFormBinder &binder, const std::string &name)
{
    for (const auto &[handlerName, handler] : binder.Handlers) {
        if (handlerName == name)
            return handler;
    }
    throw Exception(binder.ClassName + " has no handler \"" + name + "\"");
}

} // namespace

void TFormBuilder::Build(TForm &form, TWidgetSet &widgetSet)
{
    TFormBinder binder;
    form.Bind(binder);
    const std::string file = binder.ClassName + ".ui";

    const std::optional<TXmlElement> xml = widgetSet.LoadLayout(binder.ClassName);
    TFormLayout layout;
    if (xml) {
        try {
            layout = ReadFormLayout(*xml);
        } catch (const Exception &e) {
            throw Exception("Layout " + file + " is unusable: " + e.what());
        }
    } else if (RequireDerivedFormResource) {
        throw Exception("Layout " + file + " of " + binder.ClassName + " not found");
    }

    form.Name = layout.Name;
    form.Caption = layout.Caption;
    form.m_handle = widgetSet.CreateForm(form);
    if (!xml)
        return; // an empty window, where layouts are not required
    form.m_handle->SetCaption(layout.Caption);
    if (layout.HasBounds)
        form.m_handle->SetBounds(layout.Bounds);

    for (const TControlLayout &control : layout.Controls) {
        try {
            form.m_controls.push_back(MakeControl(form, control, widgetSet));
        } catch (...) {
            throw Exception("Layout " + file + " is unusable: " + control.Name + " (" + control.Kind
                            + ") cannot be made: " + ExceptionMessage(std::current_exception()));
        }
        form.m_controls.back()->Handle().SetAccessibleText(control.AccessibleName,
                                                           control.AccessibleDescription);
    }

    for (const TFormBinder::Field &field : binder.Fields) {
        if (!field.Store(form.FindControl(field.Name)))
            throw Exception("Layout of " + binder.ClassName + " has no " + field.Kind + " named "
                            + field.Name);
    }

    // The layout binds only the events that the window and each control have.
    for (const TEventBinding &event : layout.Events) {
        if (event.Event == "OnCreate")
            form.OnCreate = Handler(binder, event.Handler);
    }
    for (const TControlLayout &control : layout.Controls) {
        for (const TEventBinding &event : control.Events) {
            if (auto *image = dynamic_cast<TImage *>(form.FindControl(control.Name));
                image && event.Event == "OnPaint")
                image->OnPaint = Handler(binder, event.Handler);
        }
    }

    std::vector<TWSControl *> tabOrder;
    for (const std::string &name : layout.TabOrder)
        tabOrder.push_back(&form.FindControl(name)->Handle());
    if (!tabOrder.empty())
        form.m_handle->SetTabOrder(tabOrder);
}
