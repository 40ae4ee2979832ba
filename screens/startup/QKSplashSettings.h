// The settings asset of the loading picture: the picture sizes shipped in the streaming-assets
// folder ("Textures/Loader/loader_{W}x{H}.png"), among which the best fit for the screen is
// chosen (QKSplashManager).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// One available picture size.
struct SplashInfo {
    // A label, for the development log.
    std::string splashName;
    int width = 0;
    int height = 0;

    // The longer side over the shorter one; 0 for a size with a side of 0 or less.
    float AspectRatio() const;

    void Describe(Engine::FieldVisitor& v);
};

// The asset "QKSplashSettings". Only the list of sizes takes part in the choice.
class QKSplashSettings : public ScriptableSingleton<QKSplashSettings> {
public:
    const std::vector<std::string>& SplashNames() const { return splashNames; }
    void SetSplashNames(std::vector<std::string> names) { splashNames = std::move(names); }
    bool AdditionalScreens() const { return additionalScreens; }
    // The sizes; an asset without a list has an empty one.
    std::vector<SplashInfo>& SplashInfos() { return splashInfos; }
    void SetSplashInfos(std::vector<SplashInfo> infos) { splashInfos = std::move(infos); }

    void Describe(Engine::FieldVisitor& v) override;

    std::vector<std::string> splashNames;
    bool additionalScreens = false;
    std::vector<SplashInfo> splashInfos;
};
