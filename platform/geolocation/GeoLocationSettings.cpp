#include "platform/geolocation/GeoLocationSettings.h"

#include "engine/resources/SettingsAsset.h"

VELMORA_SETTINGS_TYPE(Cairn::GeoLocations::GeoLocationSettings, "GeoLocationSettings")

namespace Cairn::GeoLocations {

std::string GeoLocationSettings::ProviderUrl(std::size_t index) {
    return index < PROVIDERS_COUNT ? Instance()->providerUrls[index] : std::string();
}

Engine::WebRequestOptions GeoLocationSettings::RequestOptions() {
    const GeoLocationSettings* settings = Instance();
    Engine::WebRequestOptions options;
    options.connectTimeoutSeconds =
        settings->connectTimeoutSeconds >= 1 ? settings->connectTimeoutSeconds : DEFAULT_CONNECT_TIMEOUT_SECONDS;
    options.timeoutSeconds = settings->timeoutSeconds >= 1 ? settings->timeoutSeconds : DEFAULT_TIMEOUT_SECONDS;
    // A service's error answer is read like any other.
    options.keepErrorBody = true;
    return options;
}

void GeoLocationSettings::Describe(Engine::FieldVisitor& v) {
    v("providerNo1Url", providerUrls[0]);
    v("providerNo2Url", providerUrls[1]);
    v("providerNo3Url", providerUrls[2]);
    v("providerNo4Url", providerUrls[3]);
    v("connectTimeoutSeconds", connectTimeoutSeconds);
    v("timeoutSeconds", timeoutSeconds);
}

} // namespace Cairn::GeoLocations
