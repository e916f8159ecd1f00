#ifndef QTNATIVE_H
#define QTNATIVE_H

#include "qtform.h"
#include "qtimage.h"
#include "qtlabel.h"
#include "qtmemo.h"
#include "qtwidget.h"
#include "tform.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"

// The Qt widget behind a window or control of the core, for tests and tools that look at what Qt
// shows, found the one way (qtwidget.h).

template<class Widget, class Object> Widget *NativeOf(const Object *object)
{
    return object ? static_cast<Widget *>(Native(object->Handle())) : nullptr;
}

inline QtForm *Native(const TForm *form)
{
    return NativeOf<QtForm>(form);
}

inline QtImage *Native(const TImage *image)
{
    return NativeOf<QtImage>(image);
}

inline QtLabel *Native(const TLabel *label)
{
    return NativeOf<QtLabel>(label);
}

inline QtMemo *Native(const TMemo *memo)
{
    return NativeOf<QtMemo>(memo);
}

#endif // QTNATIVE_H
