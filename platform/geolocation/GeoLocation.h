// The framework's country-code service: finds the device's country from its public address
// by asking the configured IP-lookup services in turn, keeps the code for 10 hours in the
// framework data file, and announces every result through the device-geo join point.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/scenarios/AsyncScenario.h"
#include "framework/time/Enumerator.h"
#include "platform/geolocation/CountryCodeRules.h"
#include "platform/geolocation/GeoLocationProviders.h"

namespace Cairn::GeoLocations {

// One per runtime, made on the first read of Instance. Main thread only.
class GeoLocation {
public:
    static constexpr double COUNTRY_CODE_CACHE_EXPIRATION_HOURS = 10.0;

    GeoLocation();
    GeoLocation(const GeoLocation&) = delete;
    GeoLocation& operator=(const GeoLocation&) = delete;

    static GeoLocation& Instance();

    // While the last refresh is playing, answers it and starts nothing. Otherwise stops the
    // last one and plays and answers a new one: in test mode it announces the test code
    // (actual false) without touching the cache; without `force` a cached code that has not
    // expired is announced (actual true) without any request; else the services are asked
    // in order until one answers a valid code, which is stored for 10 hours and announced
    // (actual true). When every service fails, the cached code (expired or not) is
    // announced with actual false, only when no refresh of this run has found one yet, and
    // an error is logged. Each request waits at most the settings' time-outs.
    std::shared_ptr<Async::Scenarios::AsyncScenario> RefreshCountryCode(bool force);

    // True while a test code is set.
    bool TestMode() const { return !_testModeGeo.empty(); }
    void EnableTestMode(std::string code) { _testModeGeo = std::move(code); }
    void DisableTestMode() { _testModeGeo.clear(); }

    // The code last known, also from an expired cache; empty when none.
    const std::string& CachedCountryCode() const { return _cachedCountryCode; }
    void SetCachedCountryCode(std::string code) { _cachedCountryCode = std::move(code); }
    // The code of the last successful refresh (or of test mode); empty when none.
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::string code) { _countryCode = std::move(code); }

private:
    Enumerator RefreshCountryCodeCoroutine(bool force);
    // Sets both codes and posts the join point with changed = the code differs from the
    // last one.
    void SetGeo(const std::string& code, bool actual);

    CountryCodeValidator _countryCodeValidator;
    CountryCodeNormalizer _countryCodeNormalizer;
    std::vector<std::unique_ptr<IGeoLocationProvider>> _geoLocationProviders;
    std::shared_ptr<Async::Scenarios::AsyncScenario> _initializationScenario;
    std::string _testModeGeo;
    std::string _cachedCountryCode;
    std::string _countryCode;
};

} // namespace Cairn::GeoLocations
