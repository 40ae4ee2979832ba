// StringExtensions: the game's door to localised text. The localisation table package
// installs its lookup here, so code below it can translate a key without knowing it.
#pragma once

#include <functional>
#include <string>

// Static localisation helper.
class StringExtensions {
public:
    // Answers the localised text of a key in the current language.
    using Localizer = std::function<std::string(const std::string& key)>;

    // Whatever the installed lookup gives for `key` (the lookup decides what a key it does
    // not hold gives); "" while no lookup is installed.
    static std::string Localize(const std::string& key);
    // Installs the lookup of the localisation table package; an empty one removes it.
    static void SetLocalizer(Localizer localizer);
};
