// Localised labels: one key into one label (escapes, upper case, formats, font sizes, missing
// keys, a translation with stray braces), one key split on "<next>" over several labels, and
// both following changes of language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "ui/Localized.h"
#include "ui/MultiplyLocalized.h"
#include "ui/TextLabel.h"

namespace {

using Engine::LocalizationManager;

// The size every label from Label() starts with. No table entry below uses it (they give -1, 0,
// 30, 32, 40 or nothing), so a label at 24 shows that the entry's size was not taken or that the
// label's own came back.
constexpr int START_SIZE = 24;

class LocalizedTest : public ::testing::Test {
protected:
    LocalizedTest() {
        // In a row, "\n" ends the CSV line while "\\n" puts a backslash and an n into the text,
        // which the label has to turn into a line break. A trailing comma leaves the font size
        // empty. The German table has just two keys, so a test that compares German text needs one
        // of them.
        LocalizationTesting::RegisterTables({
            {"en", "Key,Text,FontSize\n"
                   "Two.Lines,First\\nSecond,\n"
                   "Caption,hello,-1\n"
                   "Sized,sized,40\n"
                   "Zero,zero,0\n"
                   "Count,You have {0} gems,\n"
                   "Braces,Win {0} {gems,\n"
                   "NoText,,30\n"
                   "Parts,One<next>Two,\n"
                   "Parts.Zero,One<next>Two,0\n"
                   "Parts.Many,A<next>B<next>C<next>D,\n"},
            {"de", "Key,Text,FontSize\n"
                   "Caption,hallo,32\n"
                   "Parts,Eins<next>Zwei,30\n"},
        });
        // Chosen explicitly because the tables may start in the system language: on a German
        // system the English-only keys such as "Count" would otherwise be missing.
        LocalizationManager::Instance().SetLanguage("en");
    }

    // The size is set here so that a component added afterwards wakes with START_SIZE. The default
    // text is a marker: a label that still reads "before" was not written to.
    TextLabel* Label(const std::string& text = "before") {
        auto* label = Engine::GameObject::Create("Label")->AddComponent<TextLabel>();
        label->SetFontSize(START_SIZE);
        label->SetText(text);
        return label;
    }

    // A Localized on a label's object, woken with the label's current font size.
    Localized* On(TextLabel* label) { return label->GetGameObject()->AddComponent<Localized>(); }

    // Built before the constructor body, which already asks for the runtime through
    // RegisterTables. Googletest makes a new fixture, and so a new harness, for each test.
    Engine::Harness harness;
};

TEST_F(LocalizedTest, Localized_FillsItsLabelFromTheEntry) {
    // One row per way an entry can reach the label. A null warning means that no warning at all
    // may be logged; otherwise exactly one is expected, containing the given text.
    struct Case {
        const char* what;
        const char* key;
        bool toUpper;
        const char* labelFormat;
        std::vector<int> formatter;
        const char* text;
        int fontSize;
        const char* warning;
    };
    // "Caption" has size -1 and leaves the label at 24, while "Zero" has 0 and sets it, so the
    // limit for a usable size lies between the two. "NoText" keeps 24 although its entry says 30:
    // without text the size is not applied either. A missing key empties the label here, whereas
    // MultiplyLocalized leaves its labels alone.
    const Case cases[] = {
        {"a line-break escape", "Two.Lines", false, "", {}, "First\nSecond", START_SIZE, nullptr},
        {"upper case first, outer format last", "Caption", true, "[{0}]", {}, "[HELLO]", START_SIZE, nullptr},
        {"format arguments", "Count", false, "", {5}, "You have 5 gems", START_SIZE, nullptr},
        {"no arguments leave the placeholder", "Count", false, "", {}, "You have {0} gems", START_SIZE, nullptr},
        {"the entry's font size", "Sized", false, "", {}, "sized", 40, nullptr},
        {"a font size of 0 is applied", "Zero", false, "", {}, "zero", 0, nullptr},
        {"a missing key", "Missing", false, "", {}, "", START_SIZE, "Key: Missing"},
        {"an entry without text", "NoText", false, "", {}, "", START_SIZE, "Key: NoText"},
        {"no key", "", false, "", {}, "", START_SIZE, nullptr},
        {"stray braces stay unformatted", "Braces", false, "", {3}, "Win {0} {gems", START_SIZE, "Braces"},
    };
    for (const Case& c : cases) {
        // A capture for each row, so the counts below concern that row alone.
        Engine::LogCapture log;
        TextLabel* label = Label();
        Localized* localized = On(label);
        localized->_toUpper = c.toUpper;
        localized->_labelFormat = c.labelFormat;
        // The arguments, like the two settings above, go in before the key is set: the label is
        // checked right after that call with no frame stepped in between.
        for (int value : c.formatter) localized->Formatter.push_back(Engine::FormatArg::FromSigned(value, 4));
        // Matters for "Win {0} {gems" with the argument 3: the unclosed brace must end in a
        // warning and the raw text, not in an exception that leaves the call.
        EXPECT_NO_THROW(localized->SetLocalizationKey(c.key)) << c.what;
        EXPECT_EQ(label->Text(), c.text) << c.what;
        EXPECT_EQ(label->FontSize(), c.fontSize) << c.what;
        if (c.warning) {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << c.what;
            EXPECT_TRUE(log.Contains(c.warning)) << c.what;
        } else {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 0u) << c.what;
        }
        Engine::Object::DestroyImmediate(label->GetGameObject());
    }
}

TEST_F(LocalizedTest, Localized_FollowsTheLanguageAndItsFontSizes) {
    TextLabel* label = Label();
    Localized* localized = On(label);
    localized->SetLocalizationKey("Caption");
    label->SetFontSize(50); // a later change of the label does not move the start size
    EXPECT_EQ(localized->StartFontSize(), START_SIZE);

    LocalizationManager& manager = LocalizationManager::Instance();
    ASSERT_TRUE(manager.SetLanguage("de"));
    EXPECT_EQ(label->Text(), "hallo");
    EXPECT_EQ(label->FontSize(), 32);
    // The English entry has size -1, so the label must go back to 24, neither staying at the
    // German 32 nor taking the 50 set by hand.
    ASSERT_TRUE(manager.SetLanguage("en"));
    EXPECT_EQ(label->Text(), "hello");
    EXPECT_EQ(label->FontSize(), START_SIZE) << "no size in the entry restores the size from waking";

    // A component that starts fills its label; destroyed, it no longer listens.
    TextLabel* started = Label();
    Localized* fresh = On(started);
    fresh->SetLocalizationKey("Sized");
    // Overwrites what setting the key has already written, so "sized" after the step can come only
    // from the component starting.
    started->SetText("x");
    harness.Step();
    EXPECT_EQ(started->Text(), "sized");
    // Compared as a difference because the second component is listening too; the count need not
    // reach zero.
    const std::size_t listeners = manager.LanguageChanged.Count();
    // Removes the component but keeps its object, so the label can still be checked. Were it still
    // subscribed, the change to German below would replace "kept" with "hallo".
    Engine::Object::DestroyImmediate(localized);
    EXPECT_EQ(manager.LanguageChanged.Count(), listeners - 1);
    label->SetText("kept");
    ASSERT_TRUE(manager.SetLanguage("de"));
    EXPECT_EQ(label->Text(), "kept");
}

TEST_F(LocalizedTest, MultiplyLocalized_SplitsOnNextOverItsLabels) {
    // The texts and sizes hold one expected value per label, in label order, so both need as many
    // entries as the labels count.
    struct Case {
        const char* what;
        const char* key;
        int labels;
        std::vector<std::string> texts;
        std::vector<int> sizes;
        bool error;
    };
    // Parts fill the labels from the first on, and spare labels keep their text. With more parts
    // than labels, such as four over two, nothing is written, not even the parts that would fit,
    // and one error is logged.
    const Case cases[] = {
        {"two parts over three labels", "Parts", 3, {"One", "Two", "before"}, {START_SIZE, START_SIZE, START_SIZE}, false},
        {"two parts over two labels", "Parts", 2, {"One", "Two"}, {START_SIZE, START_SIZE}, false},
        {"more parts than labels", "Parts.Many", 2, {"before", "before"}, {START_SIZE, START_SIZE}, true},
        {"two parts over one label", "Parts", 1, {"before"}, {START_SIZE}, true},
        {"a key without text changes nothing", "Missing", 2, {"before", "before"}, {START_SIZE, START_SIZE}, false},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        Engine::GameObject* object = Engine::GameObject::Create(c.what);
        // Adding a component to an active object wakes it at once. The object stays inactive until
        // the labels are in the list, so the component wakes with them.
        object->SetActive(false);
        auto* multiply = object->AddComponent<MultiplyLocalized>();
        std::vector<TextLabel*> labels;
        for (int i = 0; i < c.labels; ++i) {
            labels.push_back(Label());
            multiply->Labels.push_back(labels.back());
        }
        object->SetActive(true);
        multiply->SetLocalizationKey(c.key);
        for (int i = 0; i < c.labels; ++i) {
            EXPECT_EQ(labels[i]->Text(), c.texts[i]) << c.what << " label " << i;
            EXPECT_EQ(labels[i]->FontSize(), c.sizes[i]) << c.what << " label " << i;
        }
        EXPECT_EQ(log.Contains("MultiplyLocalized not found"), c.error) << c.what;
        EXPECT_EQ(log.Count(Engine::LogType::Error), c.error ? 1u : 0u) << c.what;
    }
}

TEST_F(LocalizedTest, MultiplyLocalized_FollowsTheLanguageWithSizesAboveZero) {
    Engine::GameObject* object = Engine::GameObject::Create("Cloud");
    object->SetActive(false);
    auto* multiply = object->AddComponent<MultiplyLocalized>();
    TextLabel* first = Label();
    TextLabel* second = Label();
    // Differs from the first label's 24, so that restoring one shared size to both would show.
    second->SetFontSize(18);
    multiply->Labels = {first, second};
    // The expected texts pin where this hook applies: "Two" becomes "Two!", while the first part
    // stays "One".
    multiply->PrepareText = [](const std::string& text) { return text + "!"; };
    object->SetActive(true);

    multiply->SetLocalizationKey("Parts");
    EXPECT_EQ(first->Text(), "One");
    EXPECT_EQ(second->Text(), "Two!");
    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage("de"));
    EXPECT_EQ(first->Text(), "Eins");
    EXPECT_EQ(second->Text(), "Zwei!");
    EXPECT_EQ(first->FontSize(), 30);
    EXPECT_EQ(second->FontSize(), 30);
    ASSERT_TRUE(LocalizationManager::Instance().SetLanguage("en"));
    multiply->SetLocalizationKey("Parts.Zero");
    EXPECT_EQ(first->FontSize(), START_SIZE) << "a size of 0 is no size here: each label's own comes back";
    EXPECT_EQ(second->FontSize(), 18);
}

} // namespace
