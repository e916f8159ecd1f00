#ifndef HEADLESSXMLWRITER_H
#define HEADLESSXMLWRITER_H

#include "xmlelement.h"

#include <string>

// An element as XML text (UTF-8) that the core's reader (xmlreader.h) reads back into the same
// element: the layouts that tests give as elements reach the core as bytes, as every desktop's do.
// The element's own text is written before its children.
std::string WriteXml(const TXmlElement &element);

#endif // HEADLESSXMLWRITER_H
