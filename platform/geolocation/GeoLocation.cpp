#include "platform/geolocation/GeoLocation.h"

#include <optional>
#include <utility>

#include "animation/scenarios/ScenarioItems.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/ServiceState.h"
#include "engine/time/DateTime.h"
#include "framework/aop/AOP.h"
#include "framework/host/FoundationJoinPoints.h"
#include "platform/GeoLocationCache.h"
#include "platform/geolocation/GeoLocationSettings.h"

namespace Cairn::GeoLocations {

namespace {

using Async::Scenarios::AsyncScenario;
using Async::Scenarios::AsyncScenarioItemState;

// The runtime's one service, made on first use.
struct GeoLocationSlot {
    std::unique_ptr<GeoLocation> instance;
};

} // namespace

GeoLocation::GeoLocation() {
    _geoLocationProviders.push_back(std::make_unique<GeoLocationProviderNo1>());
    _geoLocationProviders.push_back(std::make_unique<GeoLocationProviderNo2>());
    _geoLocationProviders.push_back(std::make_unique<GeoLocationProviderNo3>());
    _geoLocationProviders.push_back(std::make_unique<GeoLocationProviderNo4>());
}

GeoLocation& GeoLocation::Instance() {
    std::unique_ptr<GeoLocation>& instance = Engine::ServiceState<GeoLocationSlot>().instance;
    if (!instance) instance = std::make_unique<GeoLocation>();
    return *instance;
}

std::shared_ptr<AsyncScenario> GeoLocation::RefreshCountryCode(bool force) {
    if (_initializationScenario && _initializationScenario->State() == AsyncScenarioItemState::Playing)
        return _initializationScenario;
    _initializationScenario = AsyncScenario::Play(_initializationScenario, [this, force] {
        return std::make_shared<AsyncScenario>(AsyncScenario::ItemList{
            std::make_shared<Async::Scenarios::Impl::LazyCoroutineScenarioItem>(
                [this, force] { return RefreshCountryCodeCoroutine(force).Share(); })});
    });
    return _initializationScenario;
}

Enumerator GeoLocation::RefreshCountryCodeCoroutine(bool force) {
    if (TestMode()) {
        SetGeo(_testModeGeo, false);
        co_return;
    }

    GeoLocationCache& cache = GeoLocationCache::Instance();
    std::optional<std::string> cachedCode;
    if (cache.ExpirationDate() > Engine::DateTime::UtcNow()) cachedCode = cache.CountryCode();
    if (!force && _countryCodeValidator.IsValid(cachedCode)) {
        SetGeo(*cachedCode, true);
        co_return;
    }
    _cachedCountryCode = cache.CountryCode().value_or(std::string());

    for (const std::unique_ptr<IGeoLocationProvider>& provider : _geoLocationProviders) {
        const std::string url = provider->RequestUrl();
        if (url.empty()) continue;
        std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url, GeoLocationSettings::RequestOptions());
        co_yield request->Operation();

        // No answer at all (refused, no connection, time-out); an HTTP error status still
        // has a body, which is read like any other answer.
        if (request->ResponseCode() == 0) {
            Engine::Debug::LogWarning(Engine::Format(
                "Warning! GeoLocation.refreshCountryCodeCoroutine() - api request failed : url = '{0}', reason = '{1}'",
                LoggedUrl(url), request->Error()));
            continue;
        }
        const std::string text = request->Text();
        request.reset();
        if (text.empty()) {
            Engine::Debug::LogWarning(
                Engine::Format("Warning! GeoLocation.refreshCountryCodeCoroutine() - empty api response : url = '{0}'",
                               LoggedUrl(url)));
            continue;
        }
        const std::optional<std::string> code = provider->ParseCountryCode(text);
        if (_countryCodeValidator.IsValid(code)) {
            const std::string normalized = _countryCodeNormalizer.Normalize(*code);
            cache.SetCountryCode(normalized);
            cache.SetExpirationDate(Engine::DateTime::UtcNow().AddHours(COUNTRY_CODE_CACHE_EXPIRATION_HOURS));
            SetGeo(normalized, true);
            co_return;
        }
        Engine::Debug::LogWarning(Engine::Format(
            "Warning! GeoLocation.refreshCountryCodeCoroutine() - invalid api response format : url = '{0}', response = '{1}'",
            LoggedUrl(url), LoggedResponse(text)));
    }

    if (!_cachedCountryCode.empty() && _countryCode.empty())
        OnDeviceGeoRefreshJPA::OnDeviceGeoRefresh(AOP::AdviceFoundation(), _cachedCountryCode, true, false);
    Engine::Debug::LogError("Error! GeoLocation.refreshCountryCodeCoroutine() - failed to load country code");
}

void GeoLocation::SetGeo(const std::string& code, bool actual) {
    const bool changed = code != _countryCode;
    _cachedCountryCode = code;
    _countryCode = code;
    OnDeviceGeoRefreshJPA::OnDeviceGeoRefresh(AOP::AdviceFoundation(), code, changed, actual);
}

} // namespace Cairn::GeoLocations
