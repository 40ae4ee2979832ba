/*
 * Keeps the list of languages and the key table of the selected one, both read from CSV text
 * assets. Construction reads the list, picks a starting language and loads its table; SetLanguage
 * later swaps the table and then raises LanguageChanged. Only one table is held at a time, so a
 * switch discards the previous entries. Load failures are logged rather than thrown, and lookups
 * then simply find nothing.
 */
#include "engine/localization/LocalizationManager.h"

#include <charconv>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/CsvText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

constexpr const char* LANGUAGES_PATH = "Localization/Languages";
constexpr const char* TABLE_FOLDER = "Localization/";

// Changes only the ASCII letters A to Z; other bytes, such as those of UTF-8 sequences, pass
// through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// Finds a header cell whatever its letter case and surrounding blanks, so " key " matches "Key".
// The first match wins; -1 means there is no such column, which Cell accepts as a column.
int ColumnOf(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (Lower(Trimmed(header[i])) == Lower(name)) return static_cast<int>(i);
    }
    return -1;
}

// Gives an empty string for column -1 and for rows shorter than the header. The static string
// keeps the returned reference valid in those cases; otherwise it refers into the row and lives
// only as long as that row.
const std::string& Cell(const std::vector<std::string>& row, int column) {
    static const std::string empty;
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[column] : empty;
}

} // namespace

// Tries the system language first, then "en", then index 0; each loop stops once start is set.
// Without any languages _current stays -1 and no table is loaded. The table is loaded directly, so
// LanguageChanged is not raised here.
LocalizationManager::LocalizationManager(Runtime&) {
    LoadLanguages();
    if (_languages.empty()) return;
    int start = -1;
    const std::string system = Lower(Application::SystemLanguageCode());
    for (std::size_t i = 0; i < _languages.size() && start < 0; ++i) {
        if (Lower(_languages[i].Code) == system) start = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < _languages.size() && start < 0; ++i) {
        if (Lower(_languages[i].Code) == "en") start = static_cast<int>(i);
    }
    LoadTable(start < 0 ? 0 : start);
}

LocalizationManager& LocalizationManager::Instance() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("LocalizationManager: no runtime");
    return runtime->GetService<LocalizationManager>();
}

// Checks HasInstance first so that a lookup does not itself create the service. An entry with an
// empty text cell also falls back to the key.
std::string LocalizationManager::TextOrKey(const std::string& key) {
    if (key.empty() || !HasInstance()) return key;
    const LocalizedEntry* entry = Instance().GetLocalizedEntry(key);
    return entry && entry->Text ? *entry->Text : key;
}

bool LocalizationManager::HasInstance() {
    Runtime* runtime = Runtime::Instance();
    return runtime && runtime->FindService<LocalizationManager>();
}

std::string LocalizationManager::CurrentLanguage() const {
    return _current >= 0 ? _languages[_current].Code : std::string();
}

bool LocalizationManager::SetLanguage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _languages.size()) {
        Debug::LogWarning("Localization: no language at index " + std::to_string(index));
        return false;
    }
    // The table is replaced before the event is raised, so handlers already read the new
    // language's entries.
    LoadTable(index);
    LanguageChanged.Invoke(this);
    return true;
}

bool LocalizationManager::SetLanguage(std::string_view code) {
    const std::string wanted = Lower(code);
    for (std::size_t i = 0; i < _languages.size(); ++i) {
        // Hands over to the index overload, which does the loading and raises the event, so the
        // event fires once per call.
        if (Lower(_languages[i].Code) == wanted) return SetLanguage(static_cast<int>(i));
    }
    Debug::LogWarning("Localization: unknown language \"" + std::string(code) + "\"");
    return false;
}

const LocalizedEntry* LocalizationManager::GetLocalizedEntry(const std::string& key) const {
    auto it = _table.find(key);
    return it == _table.end() ? nullptr : &it->second;
}

// The table is emptied first, so after a failure it holds no entries from an earlier parse.
// Columns are found by header name and may stand in any order.
bool LocalizationManager::ParseTable(std::string_view csv, std::unordered_map<std::string, LocalizedEntry>& table,
                                     std::string& error) {
    table.clear();
    std::vector<std::vector<std::string>> rows;
    if (!ParseCsv(csv, rows, error)) return false;
    if (rows.empty()) {
        error = "no header";
        return false;
    }
    const int keyColumn = ColumnOf(rows[0], "Key");
    const int textColumn = ColumnOf(rows[0], "Text");
    const int sizeColumn = ColumnOf(rows[0], "FontSize");
    if (keyColumn < 0 || textColumn < 0) {
        error = "the header lacks the Key or Text column";
        return false;
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string key = Trimmed(Cell(rows[r], keyColumn));
        if (key.empty() || table.contains(key)) continue;
        LocalizedEntry entry;
        // Only the key and the size are trimmed; blanks around the text are kept as part of it.
        const std::string& text = Cell(rows[r], textColumn);
        if (!text.empty()) entry.Text = text;
        const std::string size = Trimmed(Cell(rows[r], sizeColumn));
        if (!size.empty()) {
            int value = 0;
            auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), value);
            // The whole cell must be consumed: "24" is accepted, while "24px" stops at the p and
            // is refused, leaving FontSize at -1.
            if (ec == std::errc() && end == size.data() + size.size()) {
                entry.FontSize = value;
            } else {
                Debug::LogWarning("Localization: font size \"" + size + "\" of key " + key + " is not a number");
            }
        }
        table.emplace(key, std::move(entry));
    }
    return true;
}

void LocalizationManager::LoadLanguages() {
    auto* asset = Resources::Load<TextAsset>(LANGUAGES_PATH);
    if (!asset) {
        Debug::LogError(std::string("Localization: the list of languages \"") + LANGUAGES_PATH + "\" is missing");
        return;
    }
    std::vector<std::vector<std::string>> rows;
    std::string error;
    if (!ParseCsv(asset->Text(), rows, error)) {
        Debug::LogError(std::string("Localization: ") + LANGUAGES_PATH + ": " + error);
        return;
    }
    if (rows.empty()) return;
    const int codeColumn = ColumnOf(rows[0], "Code");
    const int nameColumn = ColumnOf(rows[0], "Name");
    if (codeColumn < 0) {
        Debug::LogError(std::string("Localization: ") + LANGUAGES_PATH + " lacks the Code column");
        return;
    }
    // Rows without a code are skipped, so an index into _languages can be lower than the row's
    // position in the list. A missing Name column just leaves the names empty.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::string code = Trimmed(Cell(rows[r], codeColumn));
        if (code.empty()) continue;
        _languages.push_back({std::move(code), Trimmed(Cell(rows[r], nameColumn))});
    }
}

// The index must be valid, since it is used unchecked. The language becomes current even when its
// table is missing or unreadable; the table is then empty and TextOrKey answers with the keys.
void LocalizationManager::LoadTable(int index) {
    _current = index;
    _table.clear();
    const std::string path = TABLE_FOLDER + _languages[index].Code;
    auto* asset = Resources::Load<TextAsset>(path);
    if (!asset) {
        Debug::LogError("Localization: the table \"" + path + "\" is missing");
        return;
    }
    std::string error;
    if (!ParseTable(asset->Text(), _table, error)) {
        Debug::LogError("Localization: " + path + ": " + error);
    }
}

} // namespace Engine
