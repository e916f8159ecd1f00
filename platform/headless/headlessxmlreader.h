#ifndef HEADLESSXMLREADER_H
#define HEADLESSXMLREADER_H

#include "xmlelement.h"

#include <string_view>

// Reads an XML document (UTF-8) into its root element, by the rules of xmlelement.h. Reads
// elements, attributes, text, CDATA, the five named entities and character references; skips the
// XML declaration, comments and processing instructions; takes no document type declaration.
// Throws Exception with what is wrong and where (line and column, from 1) where the document is
// not well-formed.
TXmlElement ReadXml(std::string_view document);

#endif // HEADLESSXMLREADER_H
