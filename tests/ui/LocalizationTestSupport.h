// Localisation tables made by a test: the list of languages and one CSV table per language
// registered under the resource paths the tables are read from, before first use.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/localization/LocalizationManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Runtime.h"

namespace LocalizationTesting {

// Registers the languages (code, CSV table) in order; the first is the one the tables
// start in unless the system language is another of them.
inline void RegisterTables(const std::vector<std::pair<std::string, std::string>>& languages) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    std::string list = "Code,Name\n";
    for (const auto& [code, table] : languages) {
        list += code + "," + code + "\n";
        Engine::Resources::Register("Localization/" + code,
                                    runtime->Adopt(std::make_unique<Engine::TextAsset>(table, code)));
    }
    Engine::Resources::Register("Localization/Languages",
                                runtime->Adopt(std::make_unique<Engine::TextAsset>(list, "Languages")));
}

} // namespace LocalizationTesting
