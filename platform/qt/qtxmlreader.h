#ifndef QTXMLREADER_H
#define QTXMLREADER_H

#include "xmlelement.h"

#include <QByteArray>
#include <QString>

// Reads an XML document with Qt's XML reader into the core's elements. Throws Exception with the
// reader's complaint, the line and the column, where the document is not well-formed.
TXmlElement ReadXml(const QByteArray &document);

#endif // QTXMLREADER_H
