#ifndef TFORMBUILDER_H
#define TFORMBUILDER_H

#include "exception.h"
#include "layout.h"
#include "tform.h"

#include <string>

class TWidgetSet;

// When on, every window class must come with a layout; building one without is an error.
extern bool RequireDerivedFormResource;

// Builds a window from its layout, the file "<window class>.ui" that the widget set finds: the
// native window at its place and size, with its caption, each control, the window's control fields
// and the bindings of events to handlers by name. Throws Exception on a missing (when
// RequireDerivedFormResource is on) or unusable layout, a control that cannot be made, a binding to
// a missing handler, or a control field that the layout does not fill.
class TFormBuilder
{
public:
    static void Build(TForm &form, TWidgetSet &widgetSet);

private:
    TFormBuilder(TForm &form, TWidgetSet &widgetSet);

    // Reads the window class's layout; false if it has none and may go without.
    bool ReadLayout();
    // The native window, with the layout's name and caption at the layout's place.
    void MakeWindow(bool fromLayout);
    void MakeControls();
    // Stores each control in the window's field of its name.
    void FillFields();
    void BindEvents();
    void SetTabOrder();

    TNotifyEvent Handler(const std::string &name) const;
    // "Layout <class>.ui is unusable: " and what.
    Exception Unusable(const std::string &what) const;

    TForm &m_form;
    TWidgetSet &m_widgetSet;
    TFormBinder m_binder;
    TFormLayout m_layout;
};

#endif // TFORMBUILDER_H
