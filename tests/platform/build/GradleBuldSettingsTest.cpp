// The Android build settings assets: the framework's dependency lines and marker table, the
// error for a section without a marker, and both assets read from the resources with every
// field (the version tags map included), as the editor writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/runtime/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/build/GradleBuldSettings.h"
#include "platform/build/TargetSettings.h"
#include "tests/support/ScopedDebugBuild.h"

namespace {

TEST(GradleBuldSettingsTest, DependenciesGradleElements_AreTheFrameworksFiveLines) {
    // The version names after the dollar signs are still unreplaced at this stage. Order and
    // quoting are compared exactly, and the line starting with // counts as one of the five.
    EXPECT_EQ(GradleBuldSettings::DependenciesGradleElements(),
              (std::vector<std::string>{
                  "compile \"com.android.support:appcompat-v7:$SUPPORT_V7\"",
                  "compile \"com.android.support:support-compat:$SUPPORT_V7\"",
                  "//compile \"com.google.firebase:firebase-core:$GOOGLE_PLAY_SERVICES\"",
                  "compile 'com.google.code.gson:gson:2.8.2'",
                  "compile 'org.jsoup:jsoup:1.8.3'",
              }));
}

TEST(GradleBuldSettingsTest, GetTagByType_AnswersEachSectionsMarkerAndReportsAnUnknownType) {
    TestSupport::ScopedDebugBuild debugBuild(true);
    // Kept as a list of pairs so that the table's iteration order is checked along with its
    // contents.
    const std::vector<std::pair<AndroidGradleTagType, std::string>> expected = {
        {AndroidGradleTagType::Dependencies, "**QUORVIXDEPENDENCIES**"},
        {AndroidGradleTagType::Repositories, "**QUORVIXREPOSITORIES**"},
        {AndroidGradleTagType::PluginsAbove, "**QUORVIXPLUGINSABOVE**"},
        {AndroidGradleTagType::PluginsBelow, "**QUORVIXPLUGINSBELOW**"},
    };
    const auto tags = GradleBuldSettings::TagsInfos();
    EXPECT_EQ((std::vector<std::pair<AndroidGradleTagType, std::string>>(tags.begin(), tags.end())), expected);
    Engine::LogCapture log;
    for (const auto& [type, marker] : expected) EXPECT_EQ(GradleBuldSettings::GetTagByType(type), marker);
    // Known types must log nothing, which also means that the single entry expected below can only
    // come from the unknown type.
    EXPECT_EQ(log.Entries().size(), 0u);

    // An unknown type yields an empty marker instead of an exception, so a caller has to check for
    // the empty string. The error message carries the numeric value, here 9.
    EXPECT_EQ(GradleBuldSettings::GetTagByType(static_cast<AndroidGradleTagType>(9)), "");
    // An ASSERT, because the lines below index the first entry and must not run on an empty log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, Engine::LogType::Error);
    EXPECT_EQ(log.Entries()[0].message, "Tag 9 not found");
}

// A harness with a resource root of its own for the assets.
class BuildSettingsAssets : public ::testing::Test {
protected:
    BuildSettingsAssets() : root(harness.DataFolder() / "Resources") {
        std::filesystem::create_directories(root);
        // Placed first so that assets written here are found ahead of any with the same name in
        // other roots.
        Engine::Resources::AddRoot(root.string(), Engine::RootOrder::First);
    }
    // The list of roots is static and outlives the fixture, so the entry is taken out by the same
    // path it was added with. This happens while the harness still exists.
    ~BuildSettingsAssets() override { Engine::Resources::RemoveRoot(root.string()); }

    Engine::Harness harness;
    std::filesystem::path root;
};

TEST_F(BuildSettingsAssets, GradleBuldSettings_ReadsEveryFieldOfTheAsset) {
    // The named delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, in mavenLocal(), which would end a plain raw string early. The stream is temporary,
    // so the file is complete before Instance() below reads it.
    std::ofstream(root / "GradleBuldSettings.json") << R"json({
        "files": ["Plugins/Android/libs/a.aar", "Plugins/Android/res"],
        "androidSettings": {
            "isUseStartGradleElements": true,
            "androidManifestElements": [{"parent": "MainActivity", "contentFormat": "<meta-data android:value='{0}'/>"}],
            "androidGradleElements": [{"type": "Repositories", "additionalText": "mavenLocal()"}]
        },
        "versionGradleTags": [{"key": "SUPPORT_V7", "value": "28.0.0"}, {"key": "GOOGLE_PLAY_SERVICES", "value": "17.0.0"}]
    })json";
    // Started before the asset is loaded, so a complaint about a field during reading would be
    // caught.
    Engine::LogCapture log;
    GradleBuldSettings* settings = GradleBuldSettings::Instance();
    EXPECT_EQ(log.Count(Engine::LogType::Warning) + log.Count(Engine::LogType::Error), 0u);
    EXPECT_EQ(GradleBuldSettings::Files(), (std::vector<std::string>{"Plugins/Android/libs/a.aar", "Plugins/Android/res"}));
    // The map orders its entries by key, so GOOGLE_PLAY_SERVICES comes first although the asset
    // lists it second.
    EXPECT_EQ(settings->versionGradleTags,
              (std::map<std::string, std::string>{{"GOOGLE_PLAY_SERVICES", "17.0.0"}, {"SUPPORT_V7", "28.0.0"}}));
    const AndroidBuildSettings& android = GradleBuldSettings::AndroidSettings();
    EXPECT_TRUE(android.IsUseStartGradleElements());
    ASSERT_EQ(android.AndroidManifestElements().size(), 1u);
    EXPECT_EQ(android.AndroidManifestElements()[0].parent, AndroidManifestParent::MainActivity);
    // No values have been set on this element, so Content() gives back the format with its {0}
    // still in place.
    EXPECT_EQ(android.AndroidManifestElements()[0].Content(), "<meta-data android:value='{0}'/>");
    EXPECT_EQ(android.AndroidGradleElements(),
              (std::vector<AndroidGradleElement>{{AndroidGradleTagType::Repositories, "mavenLocal()"}}));
}

TEST_F(BuildSettingsAssets, TargetSettings_ReadTheAndroidTarget) {
    std::ofstream(root / "TargetSettings.json") << R"({
        "iosSettings": {"applicationIdentifier": "org.velmora.ios"},
        "androidSettings": {"applicationIdentifier": "org.velmora.game", "applicationName": "Velmora",
                            "applicationCompany": "Velmora Games", "engineProjectId": "p-17", "versionName": "0.1.0"}
    })";
    // The short accessors answer from the Android section: the identifier ends in .game, not .ios.
    // The iOS section is reached through the instance, and the two differing identifiers would
    // expose a mix-up.
    EXPECT_EQ(TargetSettings::ApplicationIdentifier(), "org.velmora.game");
    EXPECT_EQ(TargetSettings::ApplicationName(), "Velmora");
    EXPECT_EQ(TargetSettings::ApplicationCompany(), "Velmora Games");
    EXPECT_EQ(TargetSettings::EngineProjectId(), "p-17");
    EXPECT_EQ(TargetSettings::VersionName(), "0.1.0");
    EXPECT_EQ(TargetSettings::Instance()->iosSettings.applicationIdentifier, "org.velmora.ios");
}

TEST(AndroidBuildSettingsTest, AddGradleElements_AppendsOneElementPerLineAndResetDropsThem) {
    AndroidBuildSettings settings;
    // One call with two lines makes two elements of the same type, not one element with joined
    // text.
    settings.AddGradleElements(AndroidGradleTagType::Dependencies, {"compile 'a:a:1'", "compile 'b:b:2'"});
    settings.AddGradleElements(AndroidGradleTagType::PluginsBelow, {"apply plugin: 'c'"});
    // Elements keep the order of the calls and of the lines within each call; the second call adds
    // to the first one's elements and does not replace them.
    EXPECT_EQ(settings.AndroidGradleElements(), (std::vector<AndroidGradleElement>{
                                                    {AndroidGradleTagType::Dependencies, "compile 'a:a:1'"},
                                                    {AndroidGradleTagType::Dependencies, "compile 'b:b:2'"},
                                                    {AndroidGradleTagType::PluginsBelow, "apply plugin: 'c'"},
                                                }));
    settings.Reset();
    EXPECT_TRUE(settings.AndroidGradleElements().empty());
}

} // namespace
