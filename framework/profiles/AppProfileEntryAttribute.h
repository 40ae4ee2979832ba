// A marker a profile class may carry to name itself in tools that list profiles.
#pragma once

#include <optional>
#include <string>
#include <utility>

// The display name of a profile class; absent when the class does not give one.
struct AppProfileEntryAttribute {
    explicit AppProfileEntryAttribute(std::optional<std::string> displayName = std::nullopt)
        : DisplayName(std::move(displayName)) {}

    std::optional<std::string> DisplayName;
};
