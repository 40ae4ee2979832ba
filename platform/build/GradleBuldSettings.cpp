/*
 * Supplies the fixed table from section types to template markers and stores the Android build
 * settings. AndroidSettingUtils asks here for markers, and this code in turn uses its SplitString
 * for the framework's dependency lines. The table needs no instance; Describe works on the
 * instance's fields, both when reading and when writing.
 */
#include "platform/build/GradleBuldSettings.h"

#include "common/helpers/CustomDebug.h"
#include "engine/resources/SettingsAsset.h"
#include "platform/build/AndroidSettingUtils.h"

VELMORA_SETTINGS_TYPE(GradleBuldSettings, "GradleBuldSettings")

namespace {

// One entry of versionGradleTags as it is stored.
struct VersionGradleTag {
    std::string key;
    std::string value;

    void Describe(Engine::FieldVisitor& v) {
        v("key", key);
        v("value", value);
    }
};

} // namespace

std::vector<std::string> GradleBuldSettings::DependenciesGradleElements() {
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

// Builds a new map on each call, so a caller may keep or change its copy without affecting others.
std::map<AndroidGradleTagType, std::string> GradleBuldSettings::TagsInfos() {
    return {
        {AndroidGradleTagType::Dependencies, AndroidGradleTagString::DEPENDENCIES},
        {AndroidGradleTagType::Repositories, AndroidGradleTagString::REPOSITORIES},
        {AndroidGradleTagType::PluginsAbove, AndroidGradleTagString::PLUGINSABOVE},
        {AndroidGradleTagType::PluginsBelow, AndroidGradleTagString::PLUGINSBELOW},
    };
}

std::string GradleBuldSettings::GetTagByType(AndroidGradleTagType type) {
    const std::map<AndroidGradleTagType, std::string> tags = TagsInfos();
    const auto found = tags.find(type);
    if (found != tags.end()) return found->second;
    CustomDebug::LogError("Tag " + AndroidGradleTagTypeName(type) + " not found");
    // The empty string is the sign for "no marker", by which AddGradleElementsToText skips the
    // element.
    return {};
}

void GradleBuldSettings::Describe(Engine::FieldVisitor& v) {
    v("files", files);
    v("androidSettings", androidSettings);
    // The list starts as the map, so a reader that finds no such field leaves the map as it is.
    std::vector<VersionGradleTag> tags;
    // The map is walked in key order, so the stored records come out sorted by key.
    for (const auto& [key, value] : versionGradleTags) tags.push_back({key, value});
    v("versionGradleTags", tags);
    // Only reading replaces the map. If a key occurs twice in the stored list, the later record
    // wins: {"a", "1"} followed by {"a", "2"} leaves "2".
    if (v.IsReading()) {
        versionGradleTags.clear();
        for (VersionGradleTag& tag : tags) versionGradleTags[std::move(tag.key)] = std::move(tag.value);
    }
}
