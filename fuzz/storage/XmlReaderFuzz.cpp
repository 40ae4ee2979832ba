// Fuzz target for the older file store's XML reader: any bytes either read as one document
// or are refused with XmlException, by the stream reader and the document reader alike. A
// document read is walked node by node (elements and their ends must pair up, with one
// root), written again through XmlWriter and must read back as the same nodes; a text or
// name the writer refuses (characters XML cannot hold) ends the round trip there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/serialization/XmlStreams.h"

namespace {

using Cairn::XmlNodeType;

// One node as the reader reports it; adjacent texts are merged and whitespace-only ones
// dropped (an element left with nothing in it counts as empty), as the writer cannot keep
// them apart.
struct Node {
    XmlNodeType type;
    std::string name;
    std::string value;
    int depth;
    bool empty;
    std::vector<std::pair<std::string, std::string>> attributes;
    bool operator==(const Node&) const = default;
};

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The nodes of the document, or none (false) when it is refused.
bool Walk(const std::string& bytes, std::vector<Node>& nodes) {
    nodes.clear();
    std::istringstream stream(bytes);
    try {
        Cairn::XmlReader reader(stream);
        std::vector<std::string> open;
        int roots = 0;
        while (reader.Read()) {
            Node node{reader.NodeType(), reader.Name(), reader.Value(), reader.Depth(), reader.IsEmptyElement(), reader.Attributes()};
            switch (node.type) {
            case XmlNodeType::Element:
                if (node.depth != static_cast<int>(open.size())) std::abort();
                if (node.depth == 0) ++roots;
                if (!node.empty) open.push_back(node.name);
                break;
            case XmlNodeType::EndElement:
                if (open.empty() || open.back() != node.name || node.depth != static_cast<int>(open.size()) - 1) std::abort();
                open.pop_back();
                break;
            case XmlNodeType::Text:
                if (open.empty() || node.depth != static_cast<int>(open.size())) std::abort();
                if (!nodes.empty() && nodes.back().type == XmlNodeType::Text) {
                    nodes.back().value += node.value;
                    continue;
                }
                break;
            case XmlNodeType::None: std::abort();
            }
            nodes.push_back(std::move(node));
        }
        if (!open.empty() || roots != 1 || reader.NodeType() != XmlNodeType::None) std::abort();
    } catch (const Cairn::XmlException&) {
        return false;
    }
    std::erase_if(nodes, [](const Node& n) { return n.type == XmlNodeType::Text && IsBlank(n.value); });
    // An element left with nothing in it reads back as an empty one.
    std::vector<Node> kept;
    for (Node& node : nodes) {
        if (node.type == XmlNodeType::EndElement && !kept.empty() && kept.back().type == XmlNodeType::Element && !kept.back().empty) {
            kept.back().empty = true;
            continue;
        }
        kept.push_back(std::move(node));
    }
    nodes = std::move(kept);
    return true;
}

// The nodes written again; false when the writer refuses a name or a text.
bool Rewrite(const std::vector<Node>& nodes, std::string& out) {
    std::ostringstream stream;
    Cairn::XmlWriter writer(stream);
    try {
        for (const Node& node : nodes) {
            switch (node.type) {
            case XmlNodeType::Element:
                writer.WriteStartElement(node.name);
                for (const auto& [name, value] : node.attributes) writer.WriteAttributeString(name, value);
                if (node.empty) writer.WriteEndElement();
                break;
            case XmlNodeType::EndElement: writer.WriteEndElement(); break;
            case XmlNodeType::Text: writer.WriteString(node.value); break;
            case XmlNodeType::None: break;
            }
        }
        writer.Close();
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::logic_error&) {
        // Only an attribute the input repeats may be refused for its order.
        for (const Node& node : nodes)
            for (std::size_t i = 0; i < node.attributes.size(); ++i)
                for (std::size_t j = i + 1; j < node.attributes.size(); ++j)
                    if (node.attributes[i].first == node.attributes[j].first) return false;
        std::abort();
    }
    out = stream.str();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<Node> nodes;
    const bool read = Walk(bytes, nodes);
    // The document reader takes exactly what the stream reader takes.
    bool documentRead = true;
    try {
        std::istringstream stream(bytes);
        Cairn::XmlDocument document;
        Cairn::ReadXmlDocument(stream, document);
        std::ostringstream out;
        Cairn::WriteXmlDocument(out, document);
    } catch (const Cairn::XmlException&) {
        documentRead = false;
    }
    if (read != documentRead) std::abort();
    if (!read) return 0;

    std::string written;
    if (!Rewrite(nodes, written)) return 0;
    std::vector<Node> again;
    if (!Walk(written, again) || again != nodes) std::abort();
    return 0;
}
