// XML content of the older file store: a forward-only writer and reader of XML streams and
// the load and save of whole documents, on pugixml. Input is untrusted: no document type
// declaration is honoured (a document that carries one is refused), so no entity is ever
// defined by the input and nothing outside it is fetched.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace Cairn {

// The document that IXmlDocumentSerializable fills and reads.
using XmlDocument = pugi::xml_document;

// Input that is not a well-formed XML document, one that declares a document type, or a
// reader asked for something the input does not hold at that point.
class XmlException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes one XML document to a stream as it is called, in the platform's default layout:
// a UTF-8 byte-order mark and the declaration <?xml version="1.0" encoding="utf-8"?>, then
// the elements without indentation or line breaks; an element closed with nothing in it is
// written as <name />. Names and texts are checked as they come: a name that is not an XML
// name, or a text with a character XML cannot hold (ill-formed UTF-8 included), raises
// std::invalid_argument; a call out of order (an attribute after content, a second root
// element, an end without a start, a document without a root) raises std::logic_error.
// Nothing is written for a call that raises.
class XmlWriter {
public:
    explicit XmlWriter(std::ostream& stream) : _stream(stream) {}
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void WriteStartElement(std::string_view name);
    // Onto the element just started, before anything is written inside it.
    void WriteAttributeString(std::string_view name, std::string_view value);
    void WriteString(std::string_view text);
    // <name>text</name>.
    void WriteElementString(std::string_view name, std::string_view text);
    void WriteEndElement();
    // Pushes what was written so far to the stream.
    void Flush();
    // Ends every open element and flushes; the stream itself stays open. A second Close
    // does nothing.
    void Close();

private:
    void StartContent();
    void CloseStartTag();

    std::ostream& _stream;
    // Names of the open elements, outermost first, and the attributes of the newest start tag.
    std::vector<std::string> _open;
    std::vector<std::string> _attributes;
    bool _started = false;
    bool _startTagOpen = false;
    bool _rootWritten = false;
    bool _closed = false;
};

// The kinds of node an XmlReader stops at.
enum class XmlNodeType { None, Element, EndElement, Text };

// Reads one XML document from a stream, node by node in document order: each element, its
// text (CDATA included) and its end; an element with nothing in it (<name/> or
// <name></name>) answers IsEmptyElement and has no EndElement. Whitespace between elements, comments and processing instructions are
// skipped; the five predefined entities and character references are replaced, any other
// entity reference stays as it is written. The stream is read whole at construction.
class XmlReader {
public:
    // XmlException (with the parser's reason and offset) when the stream holds no
    // well-formed document or declares a document type.
    explicit XmlReader(std::istream& stream);

    // Moves to the next node; false at the end of the document.
    bool Read();
    XmlNodeType NodeType() const;
    // The element's name (Element, EndElement); empty for text.
    std::string Name() const;
    // The text of a Text node; empty for the others.
    std::string Value() const;
    // Nesting level of the node: 0 for the root element.
    int Depth() const;
    bool IsEmptyElement() const;
    // An attribute of the current element; none when it has no such attribute or the node
    // is no element.
    std::optional<std::string> GetAttribute(std::string_view name) const;
    // Every attribute of the current element (name, value) in document order; none for
    // another node.
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    // Reads past the start of element `name` (moving to it first when the reader has not
    // started); XmlException when the next node is something else.
    void ReadStartElement(std::string_view name);
    // Reads past an element `name` holding only text (or nothing) and answers the text.
    std::string ReadElementString(std::string_view name);
    // Reads past an end element; XmlException when the current node is something else.
    void ReadEndElement();

private:
    struct Entry {
        XmlNodeType type;
        pugi::xml_node node;
        int depth;
        bool empty;
    };
    const Entry* Current() const;
    [[noreturn]] void Unexpected(const std::string& wanted) const;

    pugi::xml_document _document;
    std::vector<Entry> _entries;
    std::size_t _next = 0;
};

// Fills `document` from the stream (read whole); XmlException as XmlReader's constructor.
void ReadXmlDocument(std::istream& stream, XmlDocument& document);
// Writes `document` to the stream: a UTF-8 byte-order mark, the declaration (the
// document's own, else <?xml version="1.0" encoding="utf-8"?>), then its nodes indented
// by two spaces. std::ios_base::failure when the stream fails.
void WriteXmlDocument(std::ostream& stream, const XmlDocument& document);

} // namespace Cairn
