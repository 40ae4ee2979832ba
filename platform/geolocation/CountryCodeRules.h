// What the country-code lookup accepts as a code and the form it keeps it in.
#pragma once

#include <optional>
#include <string>

namespace Cairn::GeoLocations {

// Tells a usable country code from anything else a lookup service may answer.
class CountryCodeValidator {
public:
    // True for a text of exactly two bytes (any bytes); false for none, empty or any other
    // length.
    bool IsValid(const std::optional<std::string>& code) const { return code && code->size() == 2; }
};

// Puts a country code in the one form the game keeps.
class CountryCodeNormalizer {
public:
    // The code with its ASCII letters in upper case; other bytes stay as they are.
    std::string Normalize(std::string code) const;
};

} // namespace Cairn::GeoLocations
