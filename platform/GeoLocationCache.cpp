#include "platform/GeoLocationCache.h"

#include <utility>

namespace Cairn::GeoLocations {

namespace {

// A stored cache must be readable before the lookup first asks for it, or the file would
// skip it on loading and lose it at the next save.
const bool REGISTERED = [] {
    CairnHostData::RegisterSegmentClass<GeoLocationCache>();
    return true;
}();

} // namespace

void GeoLocationCache::ResetToDefault() {
    _expirationDate = Engine::DateTime::UtcNow().AddDays(-1.0);
    _countryCode.reset();
}

void GeoLocationCache::DescribeMembers(MemberVisitor& v) {
    v.Property("expirationDate", [this] { return _expirationDate; }, [this](Engine::DateTime value) { _expirationDate = value; });
    v.Property("countryCode", [this] { return _countryCode; }, [this](std::optional<std::string> value) { _countryCode = std::move(value); });
}

} // namespace Cairn::GeoLocations
