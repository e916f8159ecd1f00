#include "xmlreader.h"

#include <doctest/doctest.h>

#include <stdexcept>
#include <string>

// The headless widget set's XML reader, by xmlelement.h's rules: what it hands over of a
// well-formed document, and where it says a document is not one.

TEST_CASE("the headless reader hands over elements, attributes and text as written")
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

TEST_CASE("the headless reader says what is wrong, and where")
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
