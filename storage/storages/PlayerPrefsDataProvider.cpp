/*
 * Passes key-value calls straight to the engine's static preferences and keeps no state of its
 * own, so separate instances see the same entries.
 */
#include "storage/storages/PlayerPrefsDataProvider.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Cairn {

bool PlayerPrefsDataProvider::ContainsKey(const std::string& key) { return Engine::PlayerPrefs::HasKey(key); }

bool PlayerPrefsDataProvider::Remove(const std::string& key) {
    // Asking first is what lets the result tell a removed entry from one that was never there.
    if (!Engine::PlayerPrefs::HasKey(key)) return false;
    Engine::PlayerPrefs::DeleteKey(key);
    return true;
}

bool PlayerPrefsDataProvider::TryGetValue(const std::string& key, std::string& value) {
    // A missing key leaves `value` untouched. A stored empty string still answers true, which Get
    // alone cannot tell from a missing key.
    if (!Engine::PlayerPrefs::HasKey(key)) return false;
    value = Engine::PlayerPrefs::GetString(key);
    return true;
}

// Neither Set nor Remove calls this; the caller decides when to save.
void PlayerPrefsDataProvider::Save() { Engine::PlayerPrefs::Save(); }

std::string PlayerPrefsDataProvider::Get(const std::string& key) { return Engine::PlayerPrefs::GetString(key); }

void PlayerPrefsDataProvider::Set(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::SetString(key, value);
}

} // namespace Cairn
