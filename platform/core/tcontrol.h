#ifndef TCONTROL_H
#define TCONTROL_H

#include "formlayout.h"
#include "tobject.h"

#include <string>

class TForm;
class TWSControl;

// A control of a window, made from its entry in the window's layout.
class TControl : public TObject
{
public:
    TControl(TForm &owner, const TControlLayout &layout)
        : Name(layout.Name), Bounds(layout.Bounds), m_owner(owner)
    {
    }

    // Where the control stands in the window's client area, and its size; fixed.
    const std::string Name;
    const TRect Bounds;

    TForm &Owner() const { return m_owner; }
    virtual TWSControl &Handle() const = 0;

private:
    TForm &m_owner;
};

#endif // TCONTROL_H
