/*
 * Writes and reads XML in two ways, as a forward stream of elements and as a whole pugixml tree.
 * The writer sends markup out as the calls come and holds back only the end of the current start
 * tag, while it checks names, text and nesting. Both reading paths go through Parse, which loads
 * the whole input and refuses what the flags let in only to be found. XmlReader then flattens the
 * tree into a list of entries, and its read methods move one cursor along that list.
 */
#include "storage/serialization/XmlStreams.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/core/Utf8.h"

namespace Cairn {

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";
constexpr std::string_view DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// The parse flags of every read. pugixml never fetches anything from outside the input and
// never expands an entity beyond the five predefined ones and character references;
// parse_doctype keeps a document type declaration in the tree only so that Parse can find
// it and refuse the document, so entities the input declares are never defined at all.
// parse_fragment keeps text outside the root element, which pugixml would otherwise drop
// unseen, so that Parse can refuse it too.
constexpr unsigned int PARSE_FLAGS = pugi::parse_default | pugi::parse_doctype | pugi::parse_fragment;

// --- characters ------------------------------------------------------------------------------

bool IsNameStart(char32_t c) {
    // A colon counts as a name character, so a prefixed name such as "a:b" passes as it is, with
    // no check that the prefix is bound to a namespace.
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

// Leaves out the other control characters, the surrogates, U+FFFE and U+FFFF. XML 1.0 does not
// allow these even as character references, so escaping cannot help and CheckText has to refuse
// them.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point at text[i], moving i past it; none for a byte that starts no well-formed
// UTF-8 sequence (the decoder then reads U+FFFD from that one byte).
std::optional<char32_t> Next(std::string_view text, std::size_t& i) {
    const std::size_t at = i;
    const char32_t c = Engine::Utf8::NextCodepoint(text, i);
    // A U+FFFD that really stands in the text takes three bytes in UTF-8, so an advance of one
    // byte tells a decoding failure from it.
    if (c == Engine::Utf8::REPLACEMENT && i - at == 1) return std::nullopt;
    return c;
}

void CheckName(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("An XML name cannot be empty.");
    for (std::size_t i = 0; i < name.size();) {
        // Taken before Next moves i. The first character has the narrower rule: "a1" is a name,
        // "1a" is not.
        const bool first = i == 0;
        const std::optional<char32_t> c = Next(name, i);
        if (!c || !(first ? IsNameStart(*c) : IsNameChar(*c)))
            throw std::invalid_argument("'" + std::string(name) + "' is not a valid XML name.");
    }
}

void CheckText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Next moves i past the character, so its start is kept for the message.
        const std::size_t at = i;
        const std::optional<char32_t> c = Next(text, i);
        if (!c || !IsXmlChar(*c))
            throw std::invalid_argument("The text holds a character XML cannot hold at byte " + std::to_string(at) + ".");
    }
}

// Works byte by byte, which is enough because all bytes of a multi-byte UTF-8 character are 0x80
// or above and match none of the cases. The text must have passed CheckText, since nothing is
// refused here.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A parser turns a literal carriage return into a line feed, so it is written as a
        // reference in text and attributes alike to survive a round trip.
        case '\r': out += "&#xD;"; break;
        // Attribute values are written between double quotes, so a quote inside would end the
        // value early; in text it is harmless.
        case '"':
            if (attribute) out += "&quot;";
            else out += c;
            break;
        // Attribute parsing turns literal line feeds and tabs into spaces, so both become
        // references there. Element text keeps them as they are.
        case '\n':
            if (attribute) out += "&#xA;";
            else out += c;
            break;
        case '\t':
            if (attribute) out += "&#x9;";
            else out += c;
            break;
        default: out += c;
        }
    }
}

// --- reading ---------------------------------------------------------------------------------

bool IsText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// Tells whether an element gets an end entry in the reader. The parse flags drop comments and text
// made only of blanks, so "<a></a>", "<a> </a>" and "<a/>" all count as empty.
bool HasContent(pugi::xml_node element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element || IsText(child)) return true;
    return false;
}

// Reads the stream whole into `document`; XmlException for anything but one well-formed
// document with one root element and no document type declaration.
void Parse(std::istream& stream, pugi::xml_document& document) {
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // load_buffer makes its own copy, so the tree does not depend on the local bytes after the
    // return. The encoding is detected from the input.
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), PARSE_FLAGS, pugi::encoding_auto);
    if (!result)
        throw XmlException(std::string("The XML is not well formed: ") + result.description() + " at offset " +
                           std::to_string(result.offset) + ".");
    int roots = 0;
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) ++roots;
        else if (IsText(child)) throw XmlException("The XML has text outside its root element.");
    }
    // With parse_fragment an empty input parses without an error, so this count is what refuses
    // it, along with a second root.
    if (roots != 1) throw XmlException("The XML must have exactly one root element.");
    // Walked without recursion: the input decides how deep it goes.
    for (pugi::xml_node node = document.first_child(); node;) {
        if (node.type() == pugi::node_doctype) throw XmlException("The XML declares a document type, which is not read.");
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        // A node without children or a next sibling sends the walk up to the nearest ancestor that
        // has one. In "<a><b/><c/></a>" it goes from c to a and on to the document node, where the
        // null node ends the loop.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node.type() == pugi::node_document) node = pugi::xml_node();
        }
        if (node) node = node.next_sibling();
    }
}

} // namespace

// --- XmlWriter -------------------------------------------------------------------------------

void XmlWriter::StartContent() {
    // Every start element passes through here, so the mark and the declaration go out once, ahead
    // of the root, and nothing is started after Close.
    if (_closed) throw std::logic_error("The XML writer is closed.");
    if (_started) return;
    _started = true;
    _stream << BOM << DECLARATION;
}

// The '>' is held back until content arrives, because attributes may still follow and an element
// without content ends as " />". Whatever writes content must call this first.
void XmlWriter::CloseStartTag() {
    if (!_startTagOpen) return;
    _stream.put('>');
    _startTagOpen = false;
}

void XmlWriter::WriteStartElement(std::string_view name) {
    // The name and the root count are checked before any output, so a refused call leaves the
    // stream as it was.
    CheckName(name);
    if (_open.empty() && _rootWritten) throw std::logic_error("An XML document has only one root element.");
    StartContent();
    CloseStartTag();
    _stream << '<' << name;
    _startTagOpen = true;
    // The list belongs to the element whose start tag is open and serves to find duplicates; a new
    // element starts with none.
    _attributes.clear();
    if (_open.empty()) _rootWritten = true;
    _open.emplace_back(name);
}

void XmlWriter::WriteAttributeString(std::string_view name, std::string_view value) {
    CheckName(name);
    CheckText(value);
    // Once text or a child has been written the tag is closed, and an attribute would land in the
    // content.
    if (_closed || !_startTagOpen) throw std::logic_error("An attribute goes onto an element just started, before its content.");
    if (std::find(_attributes.begin(), _attributes.end(), name) != _attributes.end())
        throw std::logic_error("The attribute '" + std::string(name) + "' is already written on this element.");
    _attributes.emplace_back(name);
    std::string out = " ";
    out += name;
    out += "=\"";
    AppendEscaped(out, value, true);
    out += '"';
    _stream << out;
}

void XmlWriter::WriteString(std::string_view text) {
    CheckText(text);
    if (_closed || _open.empty()) throw std::logic_error("Text goes inside the root element.");
    // Happens even for empty text, so WriteString("") makes the element end as "<a></a>" instead
    // of "<a />".
    CloseStartTag();
    std::string out;
    AppendEscaped(out, text, false);
    _stream << out;
}

void XmlWriter::WriteElementString(std::string_view name, std::string_view text) {
    // Checked before the element starts; otherwise refused text would leave a start tag in the
    // stream.
    CheckText(text);
    WriteStartElement(name);
    // Empty text is skipped so that the start tag stays open and the element is written in its
    // short form.
    if (!text.empty()) WriteString(text);
    WriteEndElement();
}

void XmlWriter::WriteEndElement() {
    if (_closed || _open.empty()) throw std::logic_error("There is no open XML element to end.");
    if (_startTagOpen) {
        _stream << " />";
        _startTagOpen = false;
    } else {
        // The name comes from the stack of open elements, so end tags match their start tags in
        // reverse order.
        _stream << "</" << _open.back() << '>';
    }
    _open.pop_back();
}

void XmlWriter::Flush() { _stream.flush(); }

void XmlWriter::Close() {
    if (_closed) return;
    // Throws before anything changes, so a root can still be written and Close called again.
    if (!_rootWritten) throw std::logic_error("The XML document has no root element.");
    while (!_open.empty()) WriteEndElement();
    // Set only after the open elements are ended, since WriteEndElement refuses to work on a
    // closed writer.
    _closed = true;
    Flush();
}

// --- XmlReader -------------------------------------------------------------------------------

XmlReader::XmlReader(std::istream& stream) {
    Parse(stream, _document);
    pugi::xml_node node = _document.first_child();
    int depth = 0;
    while (node) {
        bool descend = false;
        if (node.type() == pugi::node_element) {
            descend = HasContent(node);
            // An empty element gets no end entry, so the flag is the only sign that it is already
            // over.
            _entries.push_back({XmlNodeType::Element, node, depth, !descend});
        } else if (IsText(node)) {
            _entries.push_back({XmlNodeType::Text, node, depth, false});
        }
        if (descend) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // On to the next sibling, ending each element climbed out of.
        while (node && !node.next_sibling()) {
            node = node.parent();
            // Lowered before the end entry is added, so an end has the same depth as its start.
            --depth;
            if (node.type() == pugi::node_document) node = pugi::xml_node();
            else _entries.push_back({XmlNodeType::EndElement, node, depth, false});
        }
        if (node) node = node.next_sibling();
    }
}

const XmlReader::Entry* XmlReader::Current() const {
    // _next is one past the current entry: 0 means before the first, and size + 1 means past the
    // last. Both give null, which the accessors turn into neutral answers.
    return _next > 0 && _next <= _entries.size() ? &_entries[_next - 1] : nullptr;
}

bool XmlReader::Read() {
    // Stops at size + 1, so reading on after the end keeps answering false and the index does not
    // grow.
    if (_next <= _entries.size()) ++_next;
    return Current() != nullptr;
}

XmlNodeType XmlReader::NodeType() const {
    const Entry* entry = Current();
    return entry ? entry->type : XmlNodeType::None;
}

std::string XmlReader::Name() const {
    const Entry* entry = Current();
    return entry && entry->type != XmlNodeType::Text ? entry->node.name() : std::string();
}

std::string XmlReader::Value() const {
    const Entry* entry = Current();
    return entry && entry->type == XmlNodeType::Text ? entry->node.value() : std::string();
}

int XmlReader::Depth() const {
    const Entry* entry = Current();
    return entry ? entry->depth : 0;
}

bool XmlReader::IsEmptyElement() const {
    const Entry* entry = Current();
    return entry && entry->empty;
}

// None means that the attribute is absent or the cursor is not on a start element; an attribute
// written as a="" gives an empty string.
std::optional<std::string> XmlReader::GetAttribute(std::string_view name) const {
    const Entry* entry = Current();
    if (!entry || entry->type != XmlNodeType::Element) return std::nullopt;
    for (pugi::xml_attribute attribute = entry->node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (name == attribute.name()) return std::string(attribute.value());
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> XmlReader::Attributes() const {
    std::vector<std::pair<std::string, std::string>> attributes;
    const Entry* entry = Current();
    if (!entry || entry->type != XmlNodeType::Element) return attributes;
    for (pugi::xml_attribute attribute = entry->node.first_attribute(); attribute; attribute = attribute.next_attribute())
        attributes.emplace_back(attribute.name(), attribute.value());
    return attributes;
}

// Does not return, and its callers rely on that: they go on as if the check had passed.
void XmlReader::Unexpected(const std::string& wanted) const {
    const Entry* entry = Current();
    std::string found = "the end of the document";
    if (entry && entry->type == XmlNodeType::Text) found = "text";
    else if (entry) found = std::string(entry->type == XmlNodeType::Element ? "element '" : "end of element '") + entry->node.name() + "'";
    throw XmlException("Expected " + wanted + " but found " + found + ".");
}

// Steps past the start tag. For an empty element that is already the entry after the whole
// element, so a caller must ask IsEmptyElement beforehand and not call ReadEndElement for it.
void XmlReader::ReadStartElement(std::string_view name) {
    if (_next == 0) Read();
    if (NodeType() != XmlNodeType::Element || Name() != name) Unexpected("element '" + std::string(name) + "'");
    Read();
}

std::string XmlReader::ReadElementString(std::string_view name) {
    if (_next == 0) Read();
    if (NodeType() != XmlNodeType::Element || Name() != name) Unexpected("element '" + std::string(name) + "'");
    // Must be asked before Read moves the cursor off the element.
    const bool empty = IsEmptyElement();
    Read();
    if (empty) return std::string();
    std::string text;
    // Plain text and CDATA sections are separate entries, so "a<![CDATA[b]]>c" is joined to "abc".
    // A child element ends the loop and is refused below.
    while (NodeType() == XmlNodeType::Text) {
        text += Value();
        Read();
    }
    if (NodeType() != XmlNodeType::EndElement) Unexpected("only text inside element '" + std::string(name) + "'");
    Read();
    return text;
}

void XmlReader::ReadEndElement() {
    if (NodeType() != XmlNodeType::EndElement) Unexpected("an end element");
    Read();
}

// --- documents -------------------------------------------------------------------------------

void ReadXmlDocument(std::istream& stream, XmlDocument& document) {
    document.reset();
    try {
        Parse(stream, document);
    } catch (...) {
        // Parse may refuse a document after the tree is built, for example for its document type;
        // the reset keeps the caller from seeing that tree.
        document.reset();
        throw;
    }
}

namespace {
// Hands pugixml's output to a stream. pugixml's own stream overloads are compiled against the
// C++ library the system built it with, so the game passes bytes through its plain writer
// interface instead, which works under either library.
class StreamXmlWriter final : public pugi::xml_writer {
public:
    explicit StreamXmlWriter(std::ostream& stream) : _stream(stream) {}
    void write(const void* data, size_t size) override {
        // A failed write raises nothing here by itself; it stays in the stream's state, which
        // WriteXmlDocument checks after saving.
        _stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::ostream& _stream;
};
} // namespace

void WriteXmlDocument(std::ostream& stream, const XmlDocument& document) {
    stream << BOM;
    // The no-declaration flag below stops only the default one pugixml would add; a declaration
    // node in the tree is still written. A tree from ReadXmlDocument has none, as the parse flags
    // drop it, and so gets the standard line.
    if (document.first_child().type() != pugi::node_declaration) stream << DECLARATION << '\n';
    StreamXmlWriter writer(stream);
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (!stream) throw std::ios_base::failure("The XML document could not be written to the stream.");
}

} // namespace Cairn
