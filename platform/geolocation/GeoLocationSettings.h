// The settings asset of the country-code lookup: the addresses of the four IP-lookup
// services, asked in this order, and how long one request may wait. The shipped asset names
// no service, so nothing is asked of anybody until one is configured.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

namespace Cairn::GeoLocations {

// The asset "GeoLocationSettings"; these defaults stand when it is missing. Main thread only.
class GeoLocationSettings : public ScriptableSingleton<GeoLocationSettings> {
public:
    static constexpr std::size_t PROVIDERS_COUNT = 4;
    static constexpr int DEFAULT_CONNECT_TIMEOUT_SECONDS = 5;
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 10;

    // The request address of each provider slot (https); an empty address skips the slot.
    std::array<std::string, PROVIDERS_COUNT> providerUrls;
    // How long one request may take to connect, and in all, in seconds; values below 1 use
    // the defaults, so four stalled services never hold a refresh for more than 40 s.
    int connectTimeoutSeconds = DEFAULT_CONNECT_TIMEOUT_SECONDS;
    int timeoutSeconds = DEFAULT_TIMEOUT_SECONDS;

    // The address of slot `index` (0 to 3); empty for any other index.
    static std::string ProviderUrl(std::size_t index);
    // The limits of one provider request, defaults in place of values below 1; the body of
    // an HTTP error status is kept.
    static Engine::WebRequestOptions RequestOptions();

    void Describe(Engine::FieldVisitor& v) override;
};

} // namespace Cairn::GeoLocations
