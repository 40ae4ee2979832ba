// The texture-atlas framework's settings asset: the target platforms of the atlases (a normal
// and a double-resolution variant, told apart by a file-name postfix) and the switches for
// rebuilding, batching and loading atlases. Loaded once from the resource "tmSettings".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "framework/singletons/ScriptableSingleton.h"

// One target platform of the atlases; two platforms are the same when their GUIDs are.
struct tmPlatform {
    std::string name;
    std::string postfix;
    float scale = 1.0f;
    std::string guid;

    tmPlatform() = default;
    tmPlatform(std::string name_, std::string postfix_, float scale_, std::string guid_)
        : name(std::move(name_)), postfix(std::move(postfix_)), scale(scale_), guid(std::move(guid_)) {}

    friend bool operator==(const tmPlatform& a, const tmPlatform& b) { return a.guid == b.guid; }
    std::size_t Hash() const { return std::hash<std::string>()(guid); }
    void Describe(Engine::FieldVisitor& v);
};

// The atlas framework's tuning.
class tmSettings : public ScriptableSingleton<tmSettings> {
public:
    static constexpr const char* ResourceFolder = "tmResources/";
    static constexpr const char* AssetsFolder = "Assets/Resources/tmResources/";
    static constexpr const char* ResourceLinkPrefix = "tm";

    // The platform named `platformName`, or null.
    const tmPlatform* GetPlatformWithName(const std::string& platformName) const;

    void Describe(Engine::FieldVisitor& v) override;

    std::vector<tmPlatform> texturePlatforms;
    tmPlatform currentPlatform;
    tmPlatform lightmapPlatform;
    tmPlatform targetPlatform;
    tmPlatform defaultPlatform;
    bool autoRebuild = false;
    bool rebuildMesh = false;
    bool batching = false;
    // Atlases load at once instead of over frames.
    bool isImmediateTextureLoadEnabled = false;
    bool isAtlasesPreloadEnabled = false;
    // An atlas that no renderer needs any more may be unloaded.
    bool isAtlasesUnloadEnabled = false;
};
