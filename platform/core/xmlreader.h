#ifndef XMLREADER_H
#define XMLREADER_H

#include "xmlelement.h"

#include <string_view>

// The one reader of the layouts' XML, the same on every desktop: each widget set hands over a
// layout's bytes (TWidgetSet::LayoutBytes) and the core reads them here, so that a layout reads,
// and a broken one fails, with the same words everywhere.
// Reads an XML document (UTF-8) into its root element, by the rules of xmlelement.h. Reads
// elements, attributes, text, CDATA, the five named entities and character references; skips the
// XML declaration, comments and processing instructions; takes no document type declaration.
// Throws Exception with what is wrong and where (line and column, from 1) where the document is
// not well-formed.
TXmlElement ReadXml(std::string_view document);

#endif // XMLREADER_H
