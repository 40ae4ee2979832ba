// The system language as the localisation tables pick their first language from it: locale
// names in their usual shapes, and the order of the locale variables.
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/ScopedEnv.h"

namespace {

using Engine::Application;
using Engine::SystemLanguage;

// One row is a locale name, the language it must give and the code it must give. Language and code
// are checked apart because neither follows from the other: zh_CN and zh_TW share "zh" but are two
// languages, and kk_KZ keeps the code "kk" although its language is Unknown.
struct LocaleCase {
    const char* locale;
    SystemLanguage language;
    const char* code;
};

class ApplicationLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ApplicationLanguageTest, Application_LocaleNameGivesLanguageAndCode) {
    EXPECT_EQ(Engine::SystemLanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
    EXPECT_EQ(Engine::LanguageCodeFromLocale(GetParam().locale), GetParam().code) << GetParam().locale;
}

// The rows also settle less usual names: letter case does not matter (FR_fr), a script tag decides
// for Chinese whatever the region (zh-Hant-SG), and the older Hebrew code iw is answered as "he".
// A name that does not start with two letters, such as "x" or "1a_B2", gives an empty code.
INSTANTIATE_TEST_SUITE_P(
    Locales, ApplicationLanguageTest,
    ::testing::Values(LocaleCase{"en_US.UTF-8", SystemLanguage::English, "en"},
                      LocaleCase{"ru_RU.UTF-8", SystemLanguage::Russian, "ru"},
                      LocaleCase{"de_DE@euro", SystemLanguage::German, "de"},
                      LocaleCase{"pt_BR", SystemLanguage::Portuguese, "pt"},
                      LocaleCase{"FR_fr", SystemLanguage::French, "fr"},
                      LocaleCase{"es", SystemLanguage::Spanish, "es"},
                      LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh"},
                      LocaleCase{"zh_TW.Big5", SystemLanguage::ChineseTraditional, "zh"},
                      LocaleCase{"zh-Hant-SG", SystemLanguage::ChineseTraditional, "zh"},
                      LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional, "zh"},
                      LocaleCase{"nb_NO.UTF-8", SystemLanguage::Norwegian, "nb"},
                      LocaleCase{"iw_IL", SystemLanguage::Hebrew, "he"},
                      LocaleCase{"C", SystemLanguage::English, "en"},
                      LocaleCase{"POSIX", SystemLanguage::English, "en"},
                      LocaleCase{"C.UTF-8", SystemLanguage::English, "en"},
                      LocaleCase{"kk_KZ", SystemLanguage::Unknown, "kk"},
                      LocaleCase{"", SystemLanguage::Unknown, ""},
                      LocaleCase{"x", SystemLanguage::Unknown, ""},
                      LocaleCase{"1a_B2", SystemLanguage::Unknown, ""}));

using TestSupport::ScopedEnv;

TEST(ApplicationLanguage, Application_LcAllWinsOverLcMessagesWhichWinsOverLang) {
    // Three different languages, so the answer tells which variable was read.
    ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "ko_KR.UTF-8");
    ScopedEnv lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Japanese);
    {
        ScopedEnv noAll("LC_ALL", "");
        EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Korean) << "an empty variable counts as unset";
        // LC_ALL is still empty here and LC_MESSAGES is now unset, so both kinds of absence must
        // be passed over before LANG gives Italian.
        ScopedEnv noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Italian);
        EXPECT_EQ(Application::SystemLanguageCode(), "it");
    }
}

TEST(ApplicationLanguage, Application_NoLocaleAtAllReadsAsEnglish) {
    // All three are cleared because the machine running the test may have set them.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    // Differs from the empty name in the table above: an empty string passed in gives Unknown,
    // while having no locale variable gives English.
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Application::SystemLanguageCode(), "en");
}

} // namespace
