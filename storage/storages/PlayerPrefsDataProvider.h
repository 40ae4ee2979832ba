// The key-value provider over the engine's preferences (Engine::PlayerPrefs), string slots.
#pragma once

#include "storage/storages/IDataProvider.h"

namespace Cairn {

// Reads and writes preference strings; Save writes the preference file.
class PlayerPrefsDataProvider final : public IKeyValueDataProvider {
public:
    bool ContainsKey(const std::string& key) override;
    bool Remove(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    void Save() override;
    // The empty string for a missing key, as the engine answers.
    std::string Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& value) override;
};

} // namespace Cairn
