// The web addresses the game opens by itself: the maker's site (the default target of a
// hyperlink button) and the terms of use and privacy policy that rich texts link to.
#pragma once

#include <string>

#include "framework/singletons/ScriptableSingleton.h"

// The settings asset "LinkSettings"; its defaults stand when the asset is missing.
class LinkSettings : public ScriptableSingleton<LinkSettings> {
public:
    const std::string& DefaultUrl() const { return _defaultUrl; }
    const std::string& TermsUrl() const { return _termsUrl; }
    const std::string& PrivacyUrl() const { return _privacyUrl; }

    // A link target of a rich text: "{terms}" and "{privacy}" stand for the addresses above,
    // any other target is itself.
    std::string ResolveTarget(const std::string& target) const;

    void Describe(Engine::FieldVisitor& v) override;

private:
    std::string _defaultUrl = "https://velmora.games";
    std::string _termsUrl = "https://velmora.games/terms";
    std::string _privacyUrl = "https://velmora.games/privacy";
};
