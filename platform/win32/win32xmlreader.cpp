#include "win32xmlreader.h"
#include "exception.h"
#include "win32strings.h"

#include <windows.h>

#include <wrl/client.h>
#include <xmllite.h>

#include <cstdio>
#include <cstring>
#include <string_view>

using Microsoft::WRL::ComPtr;

namespace {

// XmlLite says what went wrong only as a number; the usual ones in words.
std::string Problem(HRESULT result)
{
    switch (static_cast<unsigned long>(result)) {
    case MX_E_INPUTEND:
        return "premature end of document";
    case MX_E_ENCODING:
    case MX_E_ENCODINGSWITCH:
    case MX_E_ENCODINGSIGNATURE:
        return "unreadable encoding";
    case WC_E_ELEMENTMATCH:
        return "opening and ending tag mismatch";
    case WC_E_XMLCHARACTER:
        return "invalid character";
    case WC_E_NAMECHARACTER:
    case WC_E_NAME:
        return "invalid name";
    case WC_E_ROOTELEMENT:
        return "more than one root element";
    case WC_E_SYNTAX:
        return "syntax error";
    case WC_E_UNIQUEATTRIBUTE:
        return "attribute given twice";
    case WC_E_UNDECLAREDENTITY:
        return "undeclared entity";
    case WC_E_DTDPROHIBITED:
        return "document type definitions are not allowed";
    default:
        char code[48];
        // Out of memory, for one, gives "XmlLite error 0x8007000e".
        std::snprintf(code, sizeof(code), "XmlLite error 0x%08lx",
                      static_cast<unsigned long>(result));
        return code;
    }
}

class Reader
{
public:
    explicit Reader(ComPtr<IXmlReader> reader) : m_reader(std::move(reader)) { }

    TXmlElement Root();

private:
    // Reads the element the reader stands on, with everything inside it.
    TXmlElement Element();
    // Moves to the next node; false at the end of the input.
    bool Next(XmlNodeType *type);
    void Check(HRESULT result);

    struct Place
    {
        XmlNodeType Type = XmlNodeType_None;
        UINT Line = 0;
        UINT Column = 0;
        bool operator==(const Place &) const = default;
    };

    ComPtr<IXmlReader> m_reader;
    Place m_last;
};

bool Reader::Next(XmlNodeType *type)
{
    const HRESULT result = m_reader->Read(type);
    // S_FALSE, the normal end, counts as success and passes this check, so it is tested separately
    // below.
    Check(result);
    if (result == S_FALSE)
        return false;
    // Wine's reader, given a document that ends inside an element, hands out one node again and
    // again instead of failing: no two nodes start at one place, so that is the input's end.
    Place place {*type, 0, 0};
    m_reader->GetLineNumber(&place.Line);
    m_reader->GetLinePosition(&place.Column);
    if (place == m_last)
        return false;
    m_last = place;
    return true;
}

void Reader::Check(HRESULT result)
{
    if (SUCCEEDED(result))
        return;
    // The position is the reader's current one, so a result has to be checked before the reader
    // moves on.
    UINT line = 0;
    UINT column = 0;
    m_reader->GetLineNumber(&line);
    m_reader->GetLinePosition(&column);
    throw Exception(Problem(result) + " (line " + std::to_string(line) + ", column "
                    + std::to_string(column) + ")");
}

// Calls one of the reader's string getters and views the result without copying it. The view
// points into the reader's memory and holds only until the reader moves, so callers convert or
// append it at once. A failure or a null text gives an empty view.
std::wstring_view Value(IXmlReader &reader, HRESULT (IXmlReader::*get)(const WCHAR **, UINT *))
{
    const WCHAR *text = nullptr;
    UINT length = 0;
    if (FAILED((reader.*get)(&text, &length)) || !text)
        return {};
    return {text, length};
}

TXmlElement Reader::Root()
{
    XmlNodeType type = XmlNodeType_None;
    for (;;) {
        if (!Next(&type))
            throw Exception("no element (line 1, column 1)");
        if (type == XmlNodeType_Element)
            return Element();
    }
}

// Starts on the opening tag and returns once the matching end tag is read, or at once for a
// self-closing element, so the caller's next read finds what follows.
TXmlElement Reader::Element()
{
    TXmlElement element;
    element.Name = ToUtf8(Value(*m_reader.Get(), &IXmlReader::GetLocalName));
    // Asked before the attributes are visited, which moves the reader off the element.
    const bool empty = m_reader->IsEmptyElement();
    for (HRESULT result = m_reader->MoveToFirstAttribute(); result == S_OK;
         result = m_reader->MoveToNextAttribute()) {
        // xmlns:a has the prefix xmlns and the name a, while plain xmlns has no prefix, so both
        // forms are tested.
        const std::wstring_view prefix = Value(*m_reader.Get(), &IXmlReader::GetPrefix);
        const std::wstring_view name = Value(*m_reader.Get(), &IXmlReader::GetLocalName);
        // Namespace declarations are not attributes of the document's own.
        if (prefix == L"xmlns" || (prefix.empty() && name == L"xmlns"))
            continue;
        element.Attributes.emplace_back(ToUtf8(name),
                                        ToUtf8(Value(*m_reader.Get(), &IXmlReader::GetValue)));
    }
    m_reader->MoveToElement();
    if (empty)
        return element;

    std::wstring text;
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        // MX_E_INPUTEND is a failure code, so this call throws and the loop does not go on.
        if (!Next(&type))
            Check(HRESULT(MX_E_INPUTEND));
        if (type == XmlNodeType_EndElement)
            break;
        if (type == XmlNodeType_Element)
            element.Children.push_back(Element());
        else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA
                 || type == XmlNodeType_Whitespace)
            text += Value(*m_reader.Get(), &IXmlReader::GetValue);
    }
    // Text around children is joined: x, a child, then y gives "xy".
    element.Text = ToUtf8(text);
    return element;
}

} // namespace

TXmlElement ReadXml(const void *document, std::size_t size)
{
    // A stream over a copy of the document, from COM itself, which the program has loaded
    // anyway: shlwapi's memory stream would load shlwapi and shcore for this alone (0.34 MiB).
    ComPtr<IStream> stream;
    if (HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1)) {
        std::memcpy(GlobalLock(copy), document, size);
        GlobalUnlock(copy);
        // The stream frees the copy when it goes; its size is the document's, not the block's,
        // which Windows may round up.
        if (FAILED(CreateStreamOnHGlobal(copy, TRUE, stream.GetAddressOf()))) {
            GlobalFree(copy);
        } else {
            ULARGE_INTEGER length {};
            length.QuadPart = size;
            if (FAILED(stream->SetSize(length)))
                stream.Reset();
        }
    }
    ComPtr<IXmlReader> reader;
    if (!stream
        || FAILED(CreateXmlReader(__uuidof(IXmlReader),
                                  reinterpret_cast<void **>(reader.GetAddressOf()), nullptr))
        || FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit))
        || FAILED(reader->SetInput(stream.Get())))
        throw Exception("Windows' XML reader cannot be started");
    return Reader(std::move(reader)).Root();
}
