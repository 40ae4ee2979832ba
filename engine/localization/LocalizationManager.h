// The localisation tables: the languages the game ships, the current one, and per key the
// text and font size of the current language. Each language is one CSV file under the
// resources, "Localization/<code>", with the columns Key, Text and FontSize; the list of
// languages, in index order, is "Localization/Languages" with the columns Code and Name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class Runtime;

// One key's entry in the current language.
struct LocalizedEntry {
    // The text; none for an entry whose text cell is empty.
    std::optional<std::string> Text;
    // The font size the entry asks for; negative when it sets none.
    int FontSize = -1;
};

// A language the tables hold.
struct LocalizationLanguage {
    std::string Code;
    std::string Name;
};

// Per-runtime service; reached through Instance(), made on first use, which reads the list
// of languages and selects the system language (English, or the first language listed, when
// the system's is not among them).
class LocalizationManager {
public:
    explicit LocalizationManager(Runtime& runtime);

    // The service of the running runtime, made on first use. Throws std::logic_error without one.
    static LocalizationManager& Instance();
    // Whether the running runtime has made the service.
    static bool HasInstance();

    const std::vector<LocalizationLanguage>& Languages() const { return _languages; }
    // -1 while no language could be selected (no list of languages).
    int CurrentLanguageIndex() const { return _current; }
    // The current language's code; empty when none is selected.
    std::string CurrentLanguage() const;

    // Selects a language by its index in Languages() or by its code (any letter case) and
    // raises LanguageChanged with this manager, also when the language stays the same (the
    // labels then fill again). An unknown index or code logs a warning, changes nothing and
    // answers false.
    bool SetLanguage(int index);
    bool SetLanguage(std::string_view code);

    // The entry for `key` in the current language; null when the table lacks the key.
    // Valid until the language changes.
    const LocalizedEntry* GetLocalizedEntry(const std::string& key) const;
    // The text of `key` in the current language; the key itself when the table lacks it or
    // the runtime has made no manager.
    static std::string TextOrKey(const std::string& key);

    // Raised after every language change.
    Event<LocalizationManager*> LanguageChanged;

    // Reads one language's table from CSV text into `table`. The first row is the header
    // (Key, Text, FontSize; FontSize may be left out). A row without a key is skipped; a
    // repeated key keeps its first entry; an empty or unreadable font size is none (the
    // unreadable one with a warning). False, with the reason in `error`, for text that is
    // not CSV or a header without Key and Text columns.
    static bool ParseTable(std::string_view csv, std::unordered_map<std::string, LocalizedEntry>& table,
                           std::string& error);

private:
    void LoadLanguages();
    void LoadTable(int index);

    std::vector<LocalizationLanguage> _languages;
    std::unordered_map<std::string, LocalizedEntry> _table;
    int _current = -1;
};

} // namespace Engine
