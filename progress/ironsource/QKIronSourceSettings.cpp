/*
 * Supplies the ad wrapper's settings to the field visitor and its Gradle lines to the Android
 * build. Dependencies come from a constant alone, whereas repository lines combine a constant
 * template with addresses held in the asset.
 */
#include "progress/ironsource/QKIronSourceSettings.h"

#include <cstddef>

#include "engine/resources/SettingsAsset.h"
#include "platform/build/AndroidSettingUtils.h"

VELMORA_SETTINGS_TYPE(QKIronSourceSettings, "QKIronSourceSettings")

std::vector<std::string> QKIronSourceSettings::DependenciesGradleElements() {
    // Gives ten strings; the last one keeps its line breaks and holds twelve dependencies.
    return AndroidSettingUtils::SplitString(DEPENDENCIES_GRADLE_ELEMENTS);
}

std::vector<std::string> QKIronSourceSettings::RepositoriesGradleElements() {
    const QKIronSourceSettings* settings = Instance();
    // The order must follow the placeholders {0}, {1} and {2}, because one index picks both the
    // address and its template.
    const std::string* addresses[] = {&settings->sdkRepositoryUrl, &settings->adaptersRepositoryUrl,
                                      &settings->packagesRepositoryUrl};
    const std::vector<std::string> formats = AndroidSettingUtils::SplitString(REPOSITORIES_GRADLE_ELEMENTS);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < formats.size() && i < std::size(addresses); ++i) {
        // Skipping does not shift the index: with only the adapters' address set, i = 1 still
        // fills {1} and a single line is returned.
        if (addresses[i]->empty()) continue;
        std::string line = formats[i];
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::size_t at = line.find(placeholder);
        if (at != std::string::npos) line.replace(at, placeholder.size(), *addresses[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

void QKIronSourceSettings::Describe(Engine::FieldVisitor& v) {
    v("appKey", appKey);
    v("checkValidate", checkValidate);
    v("excludeFrameworks", excludeFrameworks);
    v("linkIronSourceFramework", linkIronSourceFramework);
    v("modules", modules);
    v("isNeedUseSafeArea", isNeedUseSafeArea);
    v("admobApplicationId", admobApplicationId);
    v("bannerSettings", bannerSettings);
    v("androidSettings", androidSettings);
    v("androidPlatform", androidPlatform);
    v("amazonAppKey", amazonAppKey);
    v("amazonInterstitialUuid", amazonInterstitialUuid);
    v("unitId", unitId);
    v("sdkRepositoryUrl", sdkRepositoryUrl);
    v("adaptersRepositoryUrl", adaptersRepositoryUrl);
    v("packagesRepositoryUrl", packagesRepositoryUrl);
}
