#ifndef TFORMBUILDER_H
#define TFORMBUILDER_H

class TForm;
class TWidgetSet;

// Builds a window from its layout, the file "<window class>.ui" that the widget set finds: the
// native window at its place and size, with its caption, each control, the window's control fields
// and the bindings of events to handlers by name. Throws Exception on a missing (when
// RequireDerivedFormResource is on) or unusable layout, a control that cannot be made, a binding to
// a missing handler, or a control field that the layout does not fill.
class TFormBuilder
{
public:
    static void Build(TForm &form, TWidgetSet &widgetSet);
};

#endif // TFORMBUILDER_H
