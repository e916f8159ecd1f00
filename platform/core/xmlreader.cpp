#include "xmlreader.h"
#include "exception.h"
#include "unicode.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
        || c == ':' || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

std::string LocalName(const std::string &name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

class TXmlReader
{
public:
    explicit TXmlReader(std::string_view document) : m_text(document) { }

    TXmlElement Document()
    {
        if (m_text.substr(0, 3) == "\xef\xbb\xbf")
            m_at = 3;
        SkipMisc();
        if (AtEnd())
            Fail("premature end of document");
        if (Peek() != '<')
            Fail("start tag expected");
        TXmlElement root = Element();
        SkipMisc();
        if (!AtEnd())
            Fail("extra content at the end of the document");
        return root;
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
    bool Starts(std::string_view what) const { return m_text.substr(m_at, what.size()) == what; }

    [[noreturn]] void Fail(const std::string &problem) const
    {
        const std::string_view before = m_text.substr(0, std::min(m_at, m_text.size()));
        const std::size_t line = std::count(before.begin(), before.end(), '\n') + 1;
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column
            = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        throw Exception(problem + " (line " + std::to_string(line) + ", column "
                        + std::to_string(column) + ")");
    }

    char Next()
    {
        if (AtEnd())
            Fail("premature end of document");
        return m_text[m_at++];
    }
    void Expect(std::string_view what)
    {
        if (AtEnd() && !what.empty())
            Fail("premature end of document");
        if (!Starts(what))
            Fail("expected \"" + std::string(what) + "\"");
        m_at += what.size();
    }
    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            ++m_at;
    }
    // Skips to just after end.
    void SkipPast(std::string_view end)
    {
        const std::size_t at = m_text.find(end, m_at);
        if (at == std::string_view::npos) {
            m_at = m_text.size();
            Fail("premature end of document");
        }
        m_at = at + end.size();
    }
    // White space, comments, processing instructions (the XML declaration among them).
    void SkipMisc()
    {
        for (;;) {
            SkipSpace();
            if (Starts("<!--"))
                SkipPast("-->");
            else if (Starts("<?"))
                SkipPast("?>");
            else if (Starts("<!DOCTYPE"))
                Fail("a document type declaration is not read");
            else
                return;
        }
    }

    std::string Name()
    {
        const std::size_t start = m_at;
        while (!AtEnd() && IsNameCharacter(Peek()))
            ++m_at;
        if (start == m_at)
            Fail(AtEnd() ? "premature end of document" : "a name expected");
        return std::string(m_text.substr(start, m_at - start));
    }

    // After the '&'.
    void Reference(std::string &text)
    {
        const std::size_t end = m_text.find(';', m_at);
        if (end == std::string_view::npos || end - m_at > 10)
            Fail("unterminated entity reference");
        const std::string_view name = m_text.substr(m_at, end - m_at);
        static constexpr std::pair<std::string_view, char> named[]
            = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto &[entity, character] : named) {
            if (name == entity) {
                text += character;
                m_at = end + 1;
                return;
            }
        }
        if (name.size() < 2 || name[0] != '#')
            Fail("undefined entity \"" + std::string(name) + "\"");
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t c = 0;
        for (char d : digits) {
            const int value = d >= '0' && d <= '9' ? d - '0'
                : hex && d >= 'a' && d <= 'f'      ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F'      ? d - 'A' + 10
                                                   : -1;
            if (value < 0 || c > 0x10ffff)
                Fail("invalid character reference");
            c = c * (hex ? 16 : 10) + value;
        }
        if (digits.empty() || c == 0 || c > 0x10ffff || (c >= 0xd800 && c < 0xe000))
            Fail("invalid character reference");
        AppendUtf8(text, c);
        m_at = end + 1;
    }

    TXmlElement Element()
    {
        Expect("<");
        TXmlElement element;
        const std::string name = Name();
        element.Name = LocalName(name);
        for (;;) {
            const bool spaced = !AtEnd() && IsSpace(Peek());
            SkipSpace();
            if (Starts("/>")) {
                m_at += 2;
                return element;
            }
            if (Starts(">")) {
                ++m_at;
                break;
            }
            if (!spaced)
                Fail(AtEnd() ? "premature end of document" : "white space expected");
            Attribute(element);
        }
        std::string text;
        for (;;) {
            if (AtEnd())
                Fail("premature end of document");
            if (Starts("</")) {
                m_at += 2;
                if (Name() != name)
                    Fail("opening and ending tag mismatch");
                SkipSpace();
                Expect(">");
                break;
            }
            if (Starts("<!--")) {
                SkipPast("-->");
            } else if (Starts("<![CDATA[")) {
                m_at += 9;
                const std::size_t start = m_at;
                SkipPast("]]>");
                text += m_text.substr(start, m_at - 3 - start);
            } else if (Starts("<?")) {
                SkipPast("?>");
            } else if (Starts("<")) {
                element.Children.push_back(Element());
            } else if (Next() == '&') {
                Reference(text);
            } else {
                text += m_text[m_at - 1];
            }
        }
        element.Text = std::move(text);
        return element;
    }

    void Attribute(TXmlElement &element)
    {
        const std::string name = Name();
        SkipSpace();
        Expect("=");
        SkipSpace();
        const char quote = Next();
        if (quote != '"' && quote != '\'')
            Fail("attribute value expected");
        std::string value;
        for (char c = Next(); c != quote; c = Next()) {
            if (c == '<')
                Fail("'<' in an attribute value");
            if (c == '&')
                Reference(value);
            else
                // A line break or tab written as itself reads as a space in a value.
                value += c == '\n' || c == '\t' ? ' ' : c;
        }
        // Namespace declarations are not attributes.
        if (name == "xmlns" || name.starts_with("xmlns:"))
            return;
        const std::string local = LocalName(name);
        if (element.Attribute(local))
            Fail("attribute " + local + " redefined");
        element.Attributes.emplace_back(local, std::move(value));
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

TXmlElement ReadXml(std::string_view document)
{
    // XML reads every line break, "\r\n" or a lone "\r", as "\n" (a layout saved with Windows'
    // line ends reads as any other); lines and columns stay where they were.
    std::string lines;
    if (document.find('\r') != std::string_view::npos) {
        lines.reserve(document.size());
        for (std::size_t i = 0; i < document.size(); ++i) {
            if (document[i] != '\r')
                lines += document[i];
            else if (i + 1 == document.size() || document[i + 1] != '\n')
                lines += '\n';
        }
        document = lines;
    }
    return TXmlReader(document).Document();
}
