#include "headlessxmlwriter.h"
#include "uielements.h"
#include "xmlreader.h"

#include <doctest/doctest.h>

#include <stdexcept>
#include <string>

// The core's reader of the layouts' XML, by xmlelement.h's rules: what it hands over of a
// well-formed document, and where it says a document is not one.

TEST_CASE("the reader hands over elements, attributes and text as written")
{
    const TXmlElement root
        = ReadXml("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n"
                  "<d:ui xmlns:d=\"urn:x\" xmlns=\"urn:y\" version='4.0' d:kind=\"a&amp;b\">\n"
                  " <x> 47</x><?pi skipped?>\n"
                  " <s>&lt;&gt;&quot;&apos;&#65;&#x20AC;<![CDATA[<raw>&amp;]]></s>\n"
                  " <empty/>\n"
                  "</d:ui>\n");
    CHECK(root.Name == "ui");
    CHECK(
        root.Attributes
        == std::vector<std::pair<std::string, std::string>> {{"version", "4.0"}, {"kind", "a&b"}});
    REQUIRE(root.Children.size() == 3);
    CHECK(root.Children[0].Name == "x");
    CHECK(root.Children[0].Text == " 47");
    CHECK(root.Children[1].Text == "<>\"'A\xe2\x82\xac<raw>&amp;");
    CHECK(root.Children[2].Name == "empty");
    CHECK(root.Children[2].Children.empty());
    // The indentation between children stays: what counts is the layout's rule.
    CHECK(root.Text == "\n \n \n \n");
}

TEST_CASE("the reader says what is wrong, and where")
{
    struct Row
    {
        const char *name;
        const char *document;
        const char *error;
    };
    const Row rows[] = {
        {"empty", "", "premature end of document (line 1, column 1)"},
        {"cut short", "<ui>\n <x>", "premature end of document (line 2, column 5)"},
        {"tags that do not match", "<ui></uj>",
         "opening and ending tag mismatch (line 1, column 9)"},
        {"an entity not defined", "<ui>&nbsp;</ui>",
         "undefined entity \"nbsp\" (line 1, column 6)"},
        {"a reference to no character", "<ui>&#0;</ui>",
         "invalid character reference (line 1, column 6)"},
        {"an attribute twice", "<ui a='1' a='2'/>", "attribute a redefined (line 1, column 16)"},
        {"'<' in an attribute", "<ui a='<'/>", "'<' in an attribute value (line 1, column 9)"},
        {"attributes run together", "<ui a='1'b='2'/>", "white space expected (line 1, column 10)"},
        {"a second root", "<ui/><ui/>",
         "extra content at the end of the document (line 1, column 6)"},
        {"text before the root", "ui", "start tag expected (line 1, column 1)"},
        {"a document type", "<!DOCTYPE ui><ui/>",
         "a document type declaration is not read (line 1, column 1)"},
        {"Windows' line ends count as one", "<ui>\r\n\r\n <x></y>",
         "opening and ending tag mismatch (line 3, column 8)"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        std::string error;
        try {
            ReadXml(row.document);
        } catch (const std::exception &e) {
            error = e.what();
        }
        CHECK(error == row.error);
    }
}

TEST_CASE("the reader takes every line end as XML does")
{
    struct Row
    {
        const char *name;
        const char *document;
        const char *text;
    };
    const Row rows[] = {
        {"Windows' line ends", "<ui>a\r\nb</ui>", "a\nb"},
        {"a lone carriage return", "<ui>a\rb\r</ui>", "a\nb\n"},
        {"a carriage return written as a reference stays", "<ui>a&#13;\r\n</ui>", "a\r\n"},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        CHECK(ReadXml(row.document).Text == row.text);
    }
    // In an attribute's value, a line break or tab written as itself is a space; as a reference,
    // itself.
    const TXmlElement element = ReadXml("<ui a='1\r\n2\t3' b='&#10;&#9;'/>");
    CHECK(*element.Attribute("a") == "1 2 3");
    CHECK(*element.Attribute("b") == "\n\t");
}

TEST_CASE("a layout a test gives as elements reaches the core as XML that reads back the same")
{
    struct Row
    {
        const char *name;
        TXmlElement element;
    };
    const Row rows[] = {
        {"a layout", Ui({Widget("TMemo", "Memo1", {Geometry(5, 5, 100, 80)})})},
        {"markup characters in text and values",
         E("ui", {{"a", "<&>\"'"}}, {Value("string", "a < b & \"c\" > 'd'")})},
        {"line ends and tabs in text and values",
         E("ui", {{"a", "1\n2\r\n3\t4"}}, {Value("string", " 47\r\n\r\t")}, "\n ")},
        {"UTF-8 as it is", E("ui", {{"a", "\xe2\x82\xac"}}, {}, "\xc3\xa9")},
    };
    for (const Row &row : rows) {
        CAPTURE(row.name);
        const std::string xml = WriteXml(row.element);
        CAPTURE(xml);
        const TXmlElement read = ReadXml(xml);
        CHECK(read.Name == row.element.Name);
        CHECK(read.Attributes == row.element.Attributes);
        CHECK(read.Text == row.element.Text);
        CHECK(WriteXml(read) == xml);
    }
}
