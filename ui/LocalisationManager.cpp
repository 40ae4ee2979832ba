/*
 * Answers text lookups from a key table that is parsed lazily out of the current keys file.
 * ChangeLanguage picks an asset, hands its keys file to SetKeysFile, which discards the table,
 * then sets the fonts and raises the event; the next lookup parses the new file. Font lists are
 * resolved by name against fontsData and padded to the default list's length, so an index valid in
 * the default list is valid in a non-empty current list.
 */
#include "ui/LocalisationManager.h"

#include <algorithm>

#include "common/helpers/CSVReader.h"
#include "common/helpers/CustomDebug.h"
#include "engine/runtime/ServiceState.h"

namespace {

struct LocalisationEvents {
    Engine::Event<> languageChanged;
};

// `from` must not be empty, or the search would match forever. It resumes behind the inserted
// text, so a replacement that contains `from` is not replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool Serves(const LanguageAsset& asset, Engine::SystemLanguage language) {
    return std::find(asset.languages.begin(), asset.languages.end(), language) != asset.languages.end();
}

} // namespace

// The event lives in the service state and not in the manager, so listeners can subscribe while no
// manager exists.
Engine::Event<>& LocalisationManager::OnLanguageChanged() { return Engine::ServiceState<LocalisationEvents>().languageChanged; }

void LocalisationManager::Awake() {
    currentLanguageAsset = defaultLanguageAsset;
    // The list is passed by value, so padding the current fonts never alters the default ones.
    SetCurrentLanguageFonts(DefaultLanguageFonts());
    SingletonSceneComponent<LocalisationManager>::Awake();
}

std::string LocalisationManager::LocalizedStringOrSource(const std::string& key) {
    LocalisationManager* manager = InstanceIfExist();
    return manager ? manager->GetTextByKey(key) : key;
}

std::string LocalisationManager::GetTextByKey(const std::string& key) {
    const Texts& texts = AllTexts();
    const auto found = texts.find(key);
    return found == texts.end() ? key : found->second;
}

const LocalisationManager::Texts& LocalisationManager::AllTexts() {
    // A flag marks the table as built, because a missing or empty file also gives an empty table
    // and would otherwise be read again on every lookup.
    if (!_textsBuilt) {
        const Engine::TextAsset* file = keysFile.Get();
        internal_allTexts = file ? ReadKeyTable(std::string(file->Text())) : Texts{};
        _textsBuilt = true;
    }
    return internal_allTexts;
}

void LocalisationManager::SetKeysFile(Engine::TextAsset* file) {
    if (file == keysFile.Get()) return;
    keysFile = file;
    internal_allTexts.clear();
    _textsBuilt = false;
}

LocalisationManager::Texts LocalisationManager::ReadKeyTable(const std::string& csvText) {
    Texts texts;
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(csvText);
    const std::size_t rows = grid[0].size();
    for (std::size_t y = 0; y < rows; ++y) {
        const CSVReader::Cell& key = grid[0][y];
        if (!key || key->empty()) continue;
        // Only stored keys count as repeated: when the first row of a key had an empty text, a
        // later row can still supply it.
        if (texts.contains(*key)) {
            CustomDebug::LogError("KEY ALLREADY EXISTS = " + *key);
            continue;
        }
        const CSVReader::Cell& cell = grid[1][y];
        if (!cell || cell->empty()) {
            CustomDebug::LogWarning("Null ref in key : " + *key);
            continue;
        }
        std::string text = *cell;
        // The placeholders are replaced after the grid is split, so the commas and line feeds they
        // bring cannot break a cell: "Yes%tag_comma% go" becomes "Yes, go".
        ReplaceAll(text, "%tag_line%", "\n");
        ReplaceAll(text, "%tag_comma%", ",");
        texts.emplace(*key, std::move(text));
    }
    return texts;
}

void LocalisationManager::ChangeLanguage(Engine::SystemLanguage language) {
    const LanguageAsset* chosen = &defaultLanguageAsset;
    if (!Serves(defaultLanguageAsset, language)) {
        const auto other = std::find_if(otherLanguagesAssets.begin(), otherLanguagesAssets.end(),
                                        [language](const LanguageAsset& asset) { return Serves(asset, language); });
        if (other != otherLanguagesAssets.end()) chosen = &*other;
    }
    // Assets are compared by their language lists, not by name or file.
    if (chosen->languages == currentLanguageAsset.languages) return;
    currentLanguageAsset = *chosen;
    SetKeysFile(currentLanguageAsset.textAsset.Get());
    // An asset without a fonts file leaves the current fonts as they are.
    if (const Engine::TextAsset* fonts = currentLanguageAsset.fontsAsset.Get()) SetCurrentLanguageFonts(FontsNamedIn(*fonts));
    // Raised last, so listeners already read the new texts and fonts.
    OnLanguageChanged().Invoke();
}

const std::vector<Engine::Ref<Engine::Font>>& LocalisationManager::DefaultLanguageFonts() {
    if (defaultLanguageFonts.empty() && !defaultLanguageAsset.languages.empty() && defaultLanguageAsset.textAsset &&
        defaultLanguageAsset.fontsAsset)
        defaultLanguageFonts = FontsNamedIn(*defaultLanguageAsset.fontsAsset);
    return defaultLanguageFonts;
}

void LocalisationManager::SetCurrentLanguageFonts(std::vector<Engine::Ref<Engine::Font>> fonts) {
    currentLanguageFonts = std::move(fonts);
    // back() below needs at least one font. With three default fonts, {A, B} becomes {A, B, B}; a
    // longer list is not cut.
    if (currentLanguageFonts.empty()) return;
    const std::size_t wanted = DefaultLanguageFonts().size();
    while (currentLanguageFonts.size() < wanted) currentLanguageFonts.push_back(currentLanguageFonts.back());
}

std::vector<Engine::Ref<Engine::Font>> LocalisationManager::FontsNamedIn(const Engine::TextAsset& fontsFile) const {
    std::vector<Engine::Ref<Engine::Font>> fonts;
    const std::string_view text = fontsFile.Text();
    std::size_t start = 0;
    // After the last line `start` becomes size + 1, which ends the loop. A trailing line feed only
    // yields one more empty line, which is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        // Files with CRLF line ends leave a carriage return that would spoil the name match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (line.empty()) continue;
        const std::string name = line + " data";
        const auto found = std::find_if(fontsData.begin(), fontsData.end(),
                                        [&name](const Engine::Ref<Engine::Font>& font) { return font && font->Name() == name; });
        if (found != fontsData.end()) fonts.push_back(*found);
        else CustomDebug::LogWarning("LocalisationManager: no font data named " + name);
    }
    return fonts;
}
