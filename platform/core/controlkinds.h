#ifndef CONTROLKINDS_H
#define CONTROLKINDS_H

#include "formlayout.h"
#include "layoutvalue.h"
#include "tobject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TControl;
class TForm;
class TWidgetSet;

// An event a control raises, which a layout binds to a handler by name.
struct TControlEvent
{
    std::string Name;
    // The control's event of that name; control is of the kind that lists it.
    TNotifyEvent &(*Of)(TControl &control);
};

// A property a layout may set on a control, and how its value is read into the control's layout.
struct TControlProperty
{
    std::string Name;
    void (*Read)(const TLayoutValue &value, TControlLayout &control);
};

// One kind of control a layout may hold: what the layout may set on it, and how it is made.
struct TControlKind
{
    // Its class in a layout, as the control's class names itself (TImage::Kind).
    std::string Name;
    // A new property of a kind is one row here (and its field in TControlLayout).
    std::vector<TControlProperty> Properties;
    std::vector<TControlEvent> Events;
    // Makes the control with its native control in owner's window.
    std::unique_ptr<TControl> (*Make)(TForm &owner, const TControlLayout &layout,
                                      TWidgetSet &widgetSet);

    const TControlProperty *FindProperty(std::string_view name) const;
    const TControlEvent *FindEvent(std::string_view name) const;
};

// The one list of the kinds of control there are: the layout reader accepts these and no other,
// and the form builder makes them.
const std::vector<TControlKind> &ControlKinds();

// The kind of that name, or nullptr.
const TControlKind *FindControlKind(std::string_view name);

#endif // CONTROLKINDS_H
