#ifndef TOBJECT_H
#define TOBJECT_H

#include <functional>

// The root of the layer's objects: what an event hands its handler as the one that raised it.
class TObject
{
public:
    virtual ~TObject() = default;
};

// An event binding: the window's handler that the layout names, or empty.
using TNotifyEvent = std::function<void(TObject *Sender)>;

#endif // TOBJECT_H
