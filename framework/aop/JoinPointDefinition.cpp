// The plain join-point definition and the naming rule of join points.
#include "framework/aop/JoinPointDefinition.h"

#include <cstddef>
#include <utility>

#include "engine/core/Object.h"

namespace Cairn {

// Derives a join point's id from its C++ type and pairs an id with a handler. Posting and the
// typed definitions share GetJoinPointId, which is how an advice finds its definition; types of
// the same simple name in different namespaces therefore share one id.
JoinPointDefinition<void>::JoinPointDefinition(std::string joinPointId, AopJoinPointHandler joinPointHandler)
    : _joinPointId(std::move(joinPointId)), _joinPointHandler(std::move(joinPointHandler)) {}

const std::string& JoinPointDefinition<void>::JoinPointId() const { return _joinPointId; }

const AopJoinPointHandler& JoinPointDefinition<void>::JoinPointHandler() const { return _joinPointHandler; }

std::string JoinPointDefinition<void>::GetJoinPointId(const std::type_info& type) {
    const std::string name = Engine::DemangledTypeName(type);
    // The last "::" outside template brackets ends the qualification.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // For "Cairn::IOnAdsClickJP" the colons are at 5 and 6, so start becomes 7. In
            // "A::B<C::D>" the inner pair is at depth 1 and ignored, giving "B<C::D>".
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

std::shared_ptr<JoinPointDefinition<>> JoinPointDefinition<void>::CreateJoinPointDefenition(
    const std::type_info& type, AopJoinPointHandler handler) {
    return std::make_shared<JoinPointDefinition<>>(GetJoinPointId(type), std::move(handler));
}

} // namespace Cairn
