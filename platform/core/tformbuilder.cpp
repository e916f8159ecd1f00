#include "tformbuilder.h"
#include "controlkinds.h"
#include "exception.h"
#include "twidgetset.h"

// Read at each build, so a change affects only the windows built after it.
bool RequireDerivedFormResource = false;

void TFormBuilder::Build(TForm &form, TWidgetSet &widgetSet)
{
    TFormBuilder builder(form, widgetSet);
    const bool fromLayout = builder.ReadLayout();
    builder.MakeWindow(fromLayout);
    if (!fromLayout)
        return; // an empty window, where layouts are not required
    builder.MakeControls();
    builder.FillFields();
    builder.BindEvents();
    builder.SetTabOrder();
}

TFormBuilder::TFormBuilder(TForm &form, TWidgetSet &widgetSet)
    : m_form(form), m_widgetSet(widgetSet)
{
    // Comes before any step, as ReadLayout finds the layout by the binder's ClassName.
    m_form.Bind(m_binder);
}

Exception TFormBuilder::Unusable(const std::string &what) const
{
    return Exception("Layout " + m_binder.ClassName + ".ui is unusable: " + what);
}

bool TFormBuilder::ReadLayout()
{
    std::optional<TXmlElement> xml;
    try {
        xml = m_widgetSet.LoadLayout(m_binder.ClassName);
    } catch (const Exception &e) {
        throw Unusable(e.what());
    }
    // This check stands outside both try blocks, so a layout that is not found is not reported as
    // unusable.
    if (!xml) {
        if (RequireDerivedFormResource)
            throw Exception("Layout " + m_binder.ClassName + ".ui of " + m_binder.ClassName
                            + " not found");
        return false;
    }
    try {
        m_layout = ReadFormLayout(*xml);
    } catch (const Exception &e) {
        throw Unusable(e.what());
    }
    return true;
}

void TFormBuilder::MakeWindow(bool fromLayout)
{
    m_form.Name = m_layout.Name;
    m_form.Caption = m_layout.Caption;
    m_form.m_handle = m_widgetSet.CreateForm(m_form);
    if (fromLayout)
        m_form.m_handle->SetCaption(m_layout.Caption);
    // A window of no size is one the user cannot see, let alone reach.
    m_form.m_handle->SetBounds(fromLayout && m_layout.HasBounds ? m_layout.Bounds
                                                                : DefaultFormBounds);
}

void TFormBuilder::MakeControls()
{
    for (const TControlLayout &control : m_layout.Controls) {
        const TControlKind *kind = FindControlKind(control.Kind);
        // BindEvents relies on this check: it uses the kind found again there without testing it.
        if (!kind)
            throw Unusable("no control of kind " + control.Kind + " (" + control.Name
                           + ") can be made");
        try {
            m_form.m_controls.push_back(kind->Make(m_form, control, m_widgetSet));
        } catch (...) {
            // Whatever Make throws, even something other than an Exception, is reported with the
            // control's name and kind.
            throw Unusable(control.Name + " (" + control.Kind
                           + ") cannot be made: " + ExceptionMessage(std::current_exception()));
        }
        m_form.m_controls.back()->Handle().SetAccessibleText(control.AccessibleName,
                                                             control.AccessibleDescription);
    }
}

void TFormBuilder::FillFields()
{
    for (const TFormBinder::Field &field : m_binder.Fields) {
        // A field that cannot take its control stops the build here, before the form's own code
        // can use it.
        if (!field.Store(m_form.FindControl(field.Name)))
            throw Exception("Layout of " + m_binder.ClassName + " has no " + field.Kind + " named "
                            + field.Name);
    }
}

TNotifyEvent TFormBuilder::Handler(const std::string &name) const
{
    // Names must match exactly, case included, and the first match wins.
    for (const auto &[handlerName, handler] : m_binder.Handlers) {
        if (handlerName == name)
            return handler;
    }
    // A misspelt handler name thus fails while the window is built, not when the event is first
    // raised.
    throw Exception(m_binder.ClassName + " has no handler \"" + name + "\"");
}

void TFormBuilder::BindEvents()
{
    // The layout reader let through only the events that the window and each control have.
    for (const TEventBinding &event : m_layout.Events) {
        // OnCreate is only bound here, not raised.
        if (event.Event == "OnCreate")
            m_form.OnCreate = Handler(event.Handler);
    }
    for (const TControlLayout &control : m_layout.Controls) {
        const TControlKind &kind = *FindControlKind(control.Kind);
        for (const TEventBinding &event : control.Events) {
            if (const TControlEvent *slot = kind.FindEvent(event.Event))
                slot->Of(*m_form.FindControl(control.Name)) = Handler(event.Handler);
        }
    }
}

void TFormBuilder::SetTabOrder()
{
    std::vector<TWSControl *> order;
    for (const std::string &name : m_layout.TabOrder)
        order.push_back(&m_form.FindControl(name)->Handle());
    // An empty order is not passed on, which leaves the order to the desktop.
    if (!order.empty())
        m_form.m_handle->SetTabOrder(order);
}
