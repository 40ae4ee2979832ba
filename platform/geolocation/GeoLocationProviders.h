// The four IP-lookup services the country-code lookup asks in turn: where each one is asked
// (a setting) and how the country code is read out of its answer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Cairn::GeoLocations {

// One lookup service.
class IGeoLocationProvider {
public:
    virtual ~IGeoLocationProvider() = default;
    // The address to ask with an HTTP GET; empty when the service is not configured.
    virtual std::string RequestUrl() const = 0;
    // The code the answer holds, unchecked (the caller validates it); none when the answer
    // does not have the service's format. Writes a warning for a malformed answer.
    virtual std::optional<std::string> ParseCountryCode(std::string_view responseText) const = 0;
};

// A JSON object whose member "country" is an object holding the code in "code".
class GeoLocationProviderNo1 final : public IGeoLocationProvider {
public:
    struct JsonFields {
        static constexpr const char* Country = "country";
        static constexpr const char* Code = "code";
    };
    std::string RequestUrl() const override;
    std::optional<std::string> ParseCountryCode(std::string_view responseText) const override;
};

// A JSON object with the code in "countryCode".
class GeoLocationProviderNo2 final : public IGeoLocationProvider {
public:
    struct JsonFields {
        static constexpr const char* CountryCode = "countryCode";
    };
    std::string RequestUrl() const override;
    std::optional<std::string> ParseCountryCode(std::string_view responseText) const override;
};

// A JSON object with the code in "country".
class GeoLocationProviderNo3 final : public IGeoLocationProvider {
public:
    struct JsonFields {
        static constexpr const char* Country = "country";
    };
    std::string RequestUrl() const override;
    std::optional<std::string> ParseCountryCode(std::string_view responseText) const override;
};

// Plain text ending in the code: the last two characters of a text longer than three
// (trailing white space such as a final line break is not part of it).
class GeoLocationProviderNo4 final : public IGeoLocationProvider {
public:
    std::string RequestUrl() const override;
    std::optional<std::string> ParseCountryCode(std::string_view responseText) const override;
};

// How an answer appears in a log line. The answers of these services hold the player's
// public address and place, so a development build shows only the first
// LOGGED_RESPONSE_PREFIX bytes (cut on a character boundary, "..." when cut) and a release
// build only the answer's length, as "(N bytes)".
std::string LoggedResponse(std::string_view responseText);
inline constexpr std::size_t LOGGED_RESPONSE_PREFIX = 16;
// How a request address appears in a log line: without its query or fragment, where a
// service's access key would travel.
std::string LoggedUrl(std::string_view url);

} // namespace Cairn::GeoLocations
