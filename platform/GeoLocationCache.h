// The country-code lookup's cache in the framework data file: the code last found and until
// when it is valid. Saved with the data file at each pause.
#pragma once

#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "storage/savedata/CairnHostDataSegmentSingleton.h"

namespace Cairn::GeoLocations {

// The geolocation segment of "cairn_data", reached through GeoLocationCache::Instance().
class GeoLocationCache final : public CairnHostDataSegmentSingleton<GeoLocationCache> {
public:
    GeoLocationCache() = default;

    // Until when (UTC) the stored code is valid; stored as "expirationDate".
    const Engine::DateTime& ExpirationDate() const { return _expirationDate; }
    void SetExpirationDate(const Engine::DateTime& value) { _expirationDate = value; }
    // The stored country code, none when nothing was found yet; stored as "countryCode".
    const std::optional<std::string>& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::optional<std::string> value) { _countryCode = std::move(value); }

    // Expired (now in UTC less one day) and no code.
    void ResetToDefault() override;
    void DescribeMembers(MemberVisitor& v) override;

private:
    Engine::DateTime _expirationDate;
    std::optional<std::string> _countryCode;
};

} // namespace Cairn::GeoLocations
