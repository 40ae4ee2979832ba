/*
 * Rewrites the demangled name of a type by scanning it once, either replacing each "::" with a dot
 * or cutting off the leading namespaces.
 */
#include "common/helpers/TypeNames.h"

#include "engine/core/Object.h"

namespace Cairn {

std::string TypeNames::FullName(const std::type_info& type) {
    const std::string name = Engine::DemangledTypeName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Needs both colons, so a single ':' is copied unchanged.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string TypeNames::ShortName(const std::type_info& type) {
    const std::string name = Engine::DemangledTypeName(type);
    // The last "::" outside template brackets ends the namespaces.
    std::size_t start = 0;
    // Counts open template brackets: in "A::B<C::D>" the "::" before D lies at depth 1 and is
    // ignored, which leaves "B<C::D>".
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (c == ':' && name[i + 1] == ':' && depth == 0) {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

} // namespace Cairn
