// The game's own key table: reading the CSV keys file (duplicates, empty texts, tags,
// comments), answering texts by key with or without a manager, switching languages and the
// fonts each language names.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AssetCreation.h"
#include "engine/render/Font.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "support/ScopedDebugBuild.h"
#include "ui/LocalisationManager.h"

namespace {

using Engine::SystemLanguage;

// Feeds small in-memory key files to the localisation manager and checks its answers, its log
// lines and its change event. The CSV reader and the lookup are static, so they are tested without
// a manager first. The other tests build a manager from a template, which fills in its language
// assets and font list before it wakes. ChangeLanguage then selects an asset, which decides the
// keys file and, if it names one, the fonts. The change event is static too, so a listener has to
// be removed by the test that added it.
class LocalisationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Engine::Harness>(); }

    // Static, so that editor functions without a capture can call it as well.
    static Engine::TextAsset* Text(const std::string& contents, const std::string& name = "Keys") {
        return Engine::CreateAsset<Engine::TextAsset>(contents, name);
    }

    // A manager made from a template, so its editor values are in place when it wakes.
    LocalisationManager* MakeManager(std::function<void(LocalisationManager&)> editor) {
        // The editor function is copied into the template's builder, which runs at Instantiate and
        // not here. Values set after AddComponent on a live object would come too late for waking.
        harness->RegisterTemplate("Test/Localisation", [editor](Engine::GameObject& root) {
            editor(*root.AddComponent<LocalisationManager>());
        });
        Engine::GameObject* object = Engine::GameObject::Instantiate(Engine::Template::Find("Test/Localisation"));
        return object->GetComponent<LocalisationManager>();
    }

    std::unique_ptr<Engine::Harness> harness;
};

// A row is split at its comma, so a text has to write its own commas as a tag or in the quoted
// form. Duplicates count as errors, missing texts as warnings, and rows without a key leave no
// trace in the log.
TEST_F(LocalisationManagerTest, KeyTable_ReadsEveryRowWithItsTagsAndSkipsBadOnes) {
    TestSupport::ScopedDebugBuild debug;
    struct Case {
        const char* name;
        std::string csv;
        std::vector<std::pair<std::string, std::string>> texts;
        std::size_t errors, warnings;
        const char* logged;
    };
    const Case cases[] = {
        {"a duplicate key keeps the first text", "k1,Hello\nk1,World\n", {{"k1", "Hello"}}, 1, 0, "KEY ALLREADY EXISTS = k1"},
        {"tags become a line feed and a comma", "k,one%tag_comma% two%tag_line%three", {{"k", "one, two\nthree"}}, 0, 0, nullptr},
        {"a header row is an entry like any other", "Key,Text\nk,v", {{"Key", "Text"}, {"k", "v"}}, 0, 0, nullptr},
        {"an empty text warns and is skipped", "k,\nj,ok", {{"j", "ok"}}, 0, 1, "Null ref in key : k"},
        {"a key alone warns and is skipped", "k\nj,ok", {{"j", "ok"}}, 0, 1, "Null ref in key : k"},
        {"an empty key is skipped quietly", ",orphan\n\nj,ok", {{"j", "ok"}}, 0, 0, nullptr},
        {"comment lines are dropped", "[@comment] k,no\nj,ok", {{"j", "ok"}}, 0, 0, nullptr},
        {"escaped commas stay in the text", "k,a\",\"b", {{"k", "a,b"}}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the error and warning counts at zero.
        Engine::LogCapture log;
        const LocalisationManager::Texts texts = LocalisationManager::ReadKeyTable(c.csv);
        // The size comparison catches rows that should have been skipped, because the loop below
        // looks up expected keys alone.
        EXPECT_EQ(texts.size(), c.texts.size());
        for (const auto& [key, text] : c.texts) {
            ASSERT_TRUE(texts.contains(key)) << key;
            EXPECT_EQ(texts.at(key), text);
        }
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.errors);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warnings);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(LocalisationManagerTest, Lookup_AnswersTheTextOrTheKeyItself) {
    // Runs before a manager is made. The key comes back as its own text, so a caller has something
    // to show.
    EXPECT_EQ(LocalisationManager::LocalizedStringOrSource("popup_title"), "popup_title") << "no manager in the scene";
    LocalisationManager* manager = MakeManager([](LocalisationManager& m) { m.keysFile = Text("popup_title,Well done!"); });
    EXPECT_EQ(LocalisationManager::LocalizedStringOrSource("popup_title"), "Well done!");
    EXPECT_EQ(LocalisationManager::LocalizedStringOrSource("Any other text"), "Any other text");
    // A new file replaces the table on the next lookup; the same file keeps it.
    manager->SetKeysFile(Text("popup_title,Bravo!"));
    EXPECT_EQ(manager->GetTextByKey("popup_title"), "Bravo!");
    // Removing the file empties the table instead of keeping the last texts.
    manager->SetKeysFile(nullptr);
    EXPECT_TRUE(manager->AllTexts().empty());
}

TEST_F(LocalisationManagerTest, ChangeLanguage_PicksTheServingAssetAndRaisesOnlyOnAChange) {
    Engine::TextAsset* english = Text("hi,Hello");
    Engine::TextAsset* german = Text("hi,Hallo");
    LocalisationManager* manager = MakeManager([&](LocalisationManager& m) {
        m.keysFile = english;
        // The fields are the languages served, the fonts file, the keys file and the display name.
        // The empty second field means that this asset names no fonts.
        m.defaultLanguageAsset = {{SystemLanguage::English}, {}, english, "English"};
        // German is listed in both assets, so the order decides: the first match wins, and
        // \"Second\" is reached through French alone.
        m.otherLanguagesAssets = {{{SystemLanguage::German}, {}, german, "Deutsch"},
                                  {{SystemLanguage::German, SystemLanguage::French}, {}, Text("hi,Salut"), "Second"}};
    });
    int raised = 0;
    // Kept in a variable because Remove needs the same delegate. It refers to a local counter, so
    // it must not stay registered after the test.
    auto count = Engine::Delegate<void()>([&raised] { ++raised; });
    LocalisationManager::OnLanguageChanged().Add(count);
    EXPECT_EQ(manager->CurrentLanguageAssetLanguageName(), "English") << "wakes with the default";

    struct Step {
        SystemLanguage language;
        const char* name;
        const char* hi;
        // A running total over all steps, so a step that changes nothing repeats the previous
        // number.
        int raised;
    };
    const Step steps[] = {
        {SystemLanguage::English, "English", "Hello", 0},  // already current: nothing happens
        {SystemLanguage::Japanese, "English", "Hello", 0}, // no asset serves it: the default, current
        {SystemLanguage::German, "Deutsch", "Hallo", 1},   // the first other asset that serves it
        {SystemLanguage::French, "Second", "Salut", 2},
        {SystemLanguage::Japanese, "English", "Hello", 3}, // back to the default
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        manager->ChangeLanguage(s.language);
        EXPECT_EQ(manager->CurrentLanguageAssetLanguageName(), s.name);
        EXPECT_EQ(manager->GetTextByKey("hi"), s.hi);
        EXPECT_EQ(raised, s.raised);
    }
    LocalisationManager::OnLanguageChanged().Remove(count);
}

TEST_F(LocalisationManagerTest, Fonts_AreNamedByLineAndTheCurrentListIsPaddedToTheDefaultLength) {
    TestSupport::ScopedDebugBuild debug;
    Engine::Font* regular = Engine::Font::Load("Fonts/PT_Sans-Regular");
    Engine::Font* bold = Engine::Font::Load("Fonts/PT_Sans-Bold");
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    // Fonts are found by the name in the file plus \" data\": the line \"Latin\" finds \"Latin
    // data\". Renaming the two loaded fonts is what makes the files below match.
    regular->SetName("Latin data");
    bold->SetName("Latin Bold data");
    Engine::TextAsset* keys = Text("k,v");
    Engine::LogCapture log;
    LocalisationManager* manager = MakeManager([&](LocalisationManager& m) {
        m.fontsData = {regular, bold};
        // Mixed line endings and a final line feed are deliberate input: they must give three
        // names, without a stray carriage return or an empty fourth entry. A name may also occur
        // twice.
        m.defaultLanguageAsset = {{SystemLanguage::English}, Text("Latin\r\nLatin Bold\nLatin\n"), keys, "English"};
        m.otherLanguagesAssets = {{{SystemLanguage::Russian}, Text("Latin Bold\nMissing"), keys, "Russian"},
                                  {{SystemLanguage::Greek}, {}, keys, "Greek"}};
    });
    const std::vector<Engine::Ref<Engine::Font>> defaults = {regular, bold, regular};
    EXPECT_EQ(manager->DefaultLanguageFonts(), defaults);
    EXPECT_EQ(manager->CurrentLanguageFonts(), defaults) << "the default fonts are current at wake";

    manager->ChangeLanguage(SystemLanguage::Russian);
    // The Russian file names two fonts, but \"Missing\" has no data, so bold alone remains. It is
    // repeated until the list has three entries, so an index valid for the default list also works
    // here.
    const std::vector<Engine::Ref<Engine::Font>> padded = {bold, bold, bold};
    EXPECT_EQ(manager->CurrentLanguageFonts(), padded) << "one font, repeated to the default's three";
    EXPECT_TRUE(log.Contains("Missing data")) << "a name without font data is left out with a warning";

    // The fonts kept are those of the previous language, Russian, not the default ones.
    manager->ChangeLanguage(SystemLanguage::Greek);
    EXPECT_EQ(manager->CurrentLanguageFonts(), padded) << "an asset without a fonts file keeps the fonts";

    // Padding repeats an existing entry, so an empty list has to stay empty even though the
    // default has three.
    manager->SetCurrentLanguageFonts({});
    EXPECT_TRUE(manager->CurrentLanguageFonts().empty()) << "nothing to repeat";
}

} // namespace
