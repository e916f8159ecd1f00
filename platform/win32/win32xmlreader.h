#ifndef WIN32XMLREADER_H
#define WIN32XMLREADER_H

#include "xmlelement.h"

#include <cstddef>

// Reads an XML document with Windows' XmlLite into the core's elements. Throws Exception with the
// reader's complaint, the line and the column, where the document is not well-formed.
TXmlElement ReadXml(const void *document, std::size_t size);

#endif // WIN32XMLREADER_H
