// The game's own small key table beside the localisation tables of the labels: a CSV keys
// file read into a map from key to text, through which native popup texts pass, plus the
// languages it serves and the fonts each language names.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/app/SystemLanguage.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/resources/TextAsset.h"
#include "ui/LanguageAsset.h"

// The key table singleton.
class LocalisationManager : public SingletonSceneComponent<LocalisationManager> {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    // Raised after ChangeLanguage switched the language asset.
    static Engine::Event<>& OnLanguageChanged();

    // Editor values.
    Engine::Ref<Engine::TextAsset> keysFile;
    LanguageAsset defaultLanguageAsset;
    std::vector<LanguageAsset> otherLanguagesAssets;
    // Every font the language assets may name, found by object name ("<line> data").
    std::vector<Engine::Ref<Engine::Font>> fontsData;

    // The manager's text for `key`; `key` itself without a manager or without such a text.
    static std::string LocalizedStringOrSource(const std::string& key);

    // The text under `key`, or `key` itself when the table lacks it.
    std::string GetTextByKey(const std::string& key);
    // The key table, built from the keys file on first use and kept until the file changes.
    const Texts& AllTexts();

    Engine::TextAsset* KeysFile() const { return keysFile.Get(); }
    // A different file replaces the table on the next lookup.
    void SetKeysFile(Engine::TextAsset* file);

    // Switches to the asset that serves `language`: the default one when it does, else the
    // first other one that does, else the default one. Choosing the current asset does
    // nothing; otherwise its keys file (and the fonts its fonts file names) become current and
    // OnLanguageChanged is raised.
    void ChangeLanguage(Engine::SystemLanguage language);

    const std::string& CurrentLanguageAssetLanguageName() const { return currentLanguageAsset.languageName; }
    const std::vector<Engine::SystemLanguage>& CurrentLanguageAssetLanguages() const { return currentLanguageAsset.languages; }

    // The default asset's fonts, read from its fonts file on the first read while empty.
    const std::vector<Engine::Ref<Engine::Font>>& DefaultLanguageFonts();
    const std::vector<Engine::Ref<Engine::Font>>& CurrentLanguageFonts() const { return currentLanguageFonts; }
    // Stores `fonts`, then repeats its last font until it is as long as the default list (an
    // empty list stays empty).
    void SetCurrentLanguageFonts(std::vector<Engine::Ref<Engine::Font>> fonts);

    // The key table of a CSV keys text: the first cell of each row is the key, the second its
    // text, with "%tag_line%" read as a line feed and "%tag_comma%" as a comma. Rows with an
    // empty key are skipped; a repeated key logs the development error "KEY ALLREADY EXISTS = "
    // and an empty text the development warning "Null ref in key : " (each with the key), and
    // the row is skipped. Lines holding the CSV comment marker are dropped.
    static Texts ReadKeyTable(const std::string& csvText);

protected:
    // The default asset and its fonts become current, then the singleton registers.
    void Awake() override;

private:
    // The fonts of `fontsFile`, one per line, in order; names with no font are left out.
    std::vector<Engine::Ref<Engine::Font>> FontsNamedIn(const Engine::TextAsset& fontsFile) const;

    Texts internal_allTexts;
    bool _textsBuilt = false;
    LanguageAsset currentLanguageAsset;
    std::vector<Engine::Ref<Engine::Font>> defaultLanguageFonts;
    std::vector<Engine::Ref<Engine::Font>> currentLanguageFonts;
};
