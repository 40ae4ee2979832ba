// One language of the game's own key table: the system languages it serves, its CSV keys
// file, its fonts file (one font name per line) and its name.
#pragma once

#include <string>
#include <vector>

#include "engine/app/SystemLanguage.h"
#include "engine/core/Object.h"
#include "engine/resources/TextAsset.h"

// A language of LocalisationManager; a value set in the editor.
struct LanguageAsset {
    std::vector<Engine::SystemLanguage> languages;
    Engine::Ref<Engine::TextAsset> fontsAsset;
    Engine::Ref<Engine::TextAsset> textAsset;
    std::string languageName;
};
