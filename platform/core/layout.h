#ifndef LAYOUT_H
#define LAYOUT_H

#include "formlayout.h"
#include "xmlelement.h"

// Reads a window's layout from a Qt Designer file (its root element <ui>). Only the text of
// elements without children counts, exactly as written; between children it is the file's
// indentation and is not read. Anything the layout holds that the layer cannot honour is an
// error, never skipped: the window's kind, a control of an unknown kind, a property or an event
// that the window or control does not have, a control inside a control, arranged layouts and signal
// connections. A geometry's x, y, width and height are each a whole number written as an optional
// sign ("+" or "-") and decimal digits, nothing else (no space, fraction or exponent), from INT_MIN
// to INT_MAX; width and height are not negative. Throws Exception with every error found, each
// naming the window or control, joined by
// "; ".
TFormLayout ReadFormLayout(const TXmlElement &ui);

#endif // LAYOUT_H
