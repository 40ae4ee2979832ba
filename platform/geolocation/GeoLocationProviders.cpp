#include "platform/geolocation/GeoLocationProviders.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/geolocation/CountryCodeRules.h"
#include "platform/geolocation/GeoLocationSettings.h"

namespace Cairn::GeoLocations {

namespace {

// The answer as a JSON object; none, with the parse warning of `provider`, for anything else.
std::optional<nlohmann::json> ReadObject(const char* provider, const std::string& url, std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Engine::Debug::LogWarning(std::string("Warning! ") + provider +
                                  Engine::Format(".ParseCountryCode() - json parse error : url = {0}, responseText = {1}",
                                                 LoggedUrl(url), LoggedResponse(text)));
        return std::nullopt;
    }
    return parsed;
}

// The string member `name` of `object`; none when it is missing or not a string.
std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string LoggedResponse(std::string_view responseText) {
    if (!Engine::Debug::IsDebugBuild()) return "(" + std::to_string(responseText.size()) + " bytes)";
    if (responseText.size() <= LOGGED_RESPONSE_PREFIX) return std::string(responseText);
    std::size_t cut = LOGGED_RESPONSE_PREFIX;
    while (cut > 0 && IsContinuationByte(responseText[cut])) --cut;
    return std::string(responseText.substr(0, cut)) + "...";
}

std::string LoggedUrl(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

std::string CountryCodeNormalizer::Normalize(std::string code) const {
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

std::string GeoLocationProviderNo1::RequestUrl() const { return GeoLocationSettings::ProviderUrl(0); }

std::optional<std::string> GeoLocationProviderNo1::ParseCountryCode(std::string_view responseText) const {
    const std::optional<nlohmann::json> object = ReadObject("GeoLocationProviderNo1", RequestUrl(), responseText);
    if (!object) return std::nullopt;
    const auto country = object->find(JsonFields::Country);
    if (country == object->end() || !country->is_object()) return std::nullopt;
    return StringMember(*country, JsonFields::Code);
}

std::string GeoLocationProviderNo2::RequestUrl() const { return GeoLocationSettings::ProviderUrl(1); }

std::optional<std::string> GeoLocationProviderNo2::ParseCountryCode(std::string_view responseText) const {
    const std::optional<nlohmann::json> object = ReadObject("GeoLocationProviderNo2", RequestUrl(), responseText);
    if (!object) return std::nullopt;
    return StringMember(*object, JsonFields::CountryCode);
}

std::string GeoLocationProviderNo3::RequestUrl() const { return GeoLocationSettings::ProviderUrl(2); }

std::optional<std::string> GeoLocationProviderNo3::ParseCountryCode(std::string_view responseText) const {
    const std::optional<nlohmann::json> object = ReadObject("GeoLocationProviderNo3", RequestUrl(), responseText);
    if (!object) return std::nullopt;
    return StringMember(*object, JsonFields::Country);
}

std::string GeoLocationProviderNo4::RequestUrl() const { return GeoLocationSettings::ProviderUrl(3); }

std::optional<std::string> GeoLocationProviderNo4::ParseCountryCode(std::string_view responseText) const {
    std::string_view text = responseText;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() <= 3) {
        Engine::Debug::LogWarning(
            Engine::Format("Warning! GeoLocationProviderNo4.ParseCountryCode() - invalid response format : url = {0}, "
                           "responseText = {1}",
                           LoggedUrl(RequestUrl()), LoggedResponse(responseText)));
        return std::nullopt;
    }
    return std::string(text.substr(text.size() - 2));
}

} // namespace Cairn::GeoLocations
