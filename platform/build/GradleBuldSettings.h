// The framework's own Android build settings: the Gradle lines every build needs, the
// marker of each template section, and the build's extra files and version tags.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"
#include "platform/build/AndroidBuildSettings.h"
#include "platform/build/AndroidGradleTag.h"

// The settings asset "GradleBuldSettings"; its values are set in the editor, and the empty
// defaults stand when the asset is missing.
class GradleBuldSettings : public ScriptableSingleton<GradleBuldSettings> {
public:
    // The framework's dependency lines, separated by tabs (the third one is commented out).
    static constexpr const char* DEPENDENCIES_GRADLE_ELEMENTS =
        "compile \"com.android.support:appcompat-v7:$SUPPORT_V7\"\t"
        "compile \"com.android.support:support-compat:$SUPPORT_V7\"\t"
        "//compile \"com.google.firebase:firebase-core:$GOOGLE_PLAY_SERVICES\"\t"
        "compile 'com.google.code.gson:gson:2.8.2'\t"
        "compile 'org.jsoup:jsoup:1.8.3'";

    std::vector<std::string> files;
    AndroidBuildSettings androidSettings;
    std::map<std::string, std::string> versionGradleTags;

    // The asset instance's Android block.
    static AndroidBuildSettings& AndroidSettings() { return Instance()->androidSettings; }
    static void SetAndroidSettings(AndroidBuildSettings settings) { Instance()->androidSettings = std::move(settings); }
    // DEPENDENCIES_GRADLE_ELEMENTS as one string per line.
    static std::vector<std::string> DependenciesGradleElements();
    // The asset instance's files.
    static const std::vector<std::string>& Files() { return Instance()->files; }

    // Each section and its template marker, Dependencies to PluginsBelow. The table is
    // fixed, so it is read without loading the asset.
    static std::map<AndroidGradleTagType, std::string> TagsInfos();
    // The marker of a section; for a type without one, the development error "Tag <name> not
    // found" and an empty string.
    static std::string GetTagByType(AndroidGradleTagType type);

    // versionGradleTags is stored as a list of {"key", "value"} records.
    void Describe(Engine::FieldVisitor& v) override;
};
