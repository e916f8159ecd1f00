/*
 * Builds the element tree by recursive descent: ReadXml finds the root, and ReadElement calls
 * itself for child elements, all sharing one stream reader that carries the position and any
 * error.
 */
#include "qtxmlreader.h"
#include "exception.h"
#include "qtstrings.h"

#include <QXmlStreamReader>

namespace {

// Reads the element whose start the reader stands on, with everything inside it.
TXmlElement ReadElement(QXmlStreamReader &xml)
{
    TXmlElement element;
    element.Name = ToStdString(xml.name().toString());
    for (const QXmlStreamAttribute &attribute : xml.attributes()) {
        element.Attributes.emplace_back(ToStdString(attribute.name().toString()),
                                        ToStdString(attribute.value().toString()));
    }
    // Text around children is joined: "x", a child, then "y" gives "xy".
    QString text;
    // A nested call consumes its child's end tag, so one met here closes this element. After an
    // error no end tag comes, hence the second check.
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.hasError()) {
        if (xml.isStartElement())
            element.Children.push_back(ReadElement(xml));
        else if (xml.isCharacters())
            text += xml.text();
    }
    element.Text = ToStdString(text);
    return element;
}

} // namespace

TXmlElement ReadXml(const QByteArray &document)
{
    QXmlStreamReader xml(document);
    TXmlElement root;
    if (xml.readNextStartElement())
        root = ReadElement(xml);
    // An error inside ReadElement leaves a partial tree, which is discarded here.
    if (xml.hasError() || root.Name.empty()) {
        const QString problem = xml.hasError() ? xml.errorString() : QStringLiteral("no element");
        throw Exception(ToStdString(QStringLiteral("%1 (line %2, column %3)")
                                        .arg(problem)
                                        .arg(xml.lineNumber())
                                        .arg(xml.columnNumber())));
    }
    return root;
}
