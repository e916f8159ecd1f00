#ifndef QTNATIVE_H
#define QTNATIVE_H

#include "qtform.h"
#include "qtimage.h"
#include "qtlabel.h"
#include "qtmemo.h"
#include "tform.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"

// The Qt widget behind a window or control of the core, for tests and tools that look at what Qt
// shows.

inline QtForm *Native(const TForm *form)
{
    return form ? dynamic_cast<QtForm *>(&form->Handle()) : nullptr;
}

inline QtImage *Native(const TImage *image)
{
    return image ? dynamic_cast<QtImage *>(&image->Handle()) : nullptr;
}

inline QtLabel *Native(const TLabel *label)
{
    return label ? dynamic_cast<QtLabel *>(&label->Handle()) : nullptr;
}

inline QtMemo *Native(const TMemo *memo)
{
    return memo ? dynamic_cast<QtMemo *>(&memo->Handle()) : nullptr;
}

#endif // QTNATIVE_H
