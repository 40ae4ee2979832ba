// A serialisable link to one asset, stored as a full asset path ("Assets/Resources/FX/
// FX_Glow.prefab") or as an asset GUID: its name, the asset (loaded once and kept) and new
// copies of it.
#pragma once

#include <optional>
#include <string>

#include "common/IAssetLink.h"
#include "engine/core/Object.h"

// Links one asset by path or GUID.
class AssetLink : public IAssetLink {
public:
    AssetLink() = default;
    explicit AssetLink(std::string fullPath, std::string guid = {});

    const std::string& FullPath() const { return _fullPath; }
    const std::string& Guid() const { return _guid; }

    // The file name of the full path without folders and extension, worked out once; empty
    // when the path ends with "/" or no path is known. A link that holds only a GUID names
    // nothing until the GUID map resolves it.
    const std::string& Name() const override;

    // The linked asset, loaded on first use from the resources (the part of the full path
    // after "Resources/", without extension) and kept loaded by this link; null when it
    // cannot be loaded. Paths under "StreamingAssets/" hold no engine assets and give null.
    Engine::Object* GetAsset() override;
    // A new copy of the asset (an instantiated template), or null when the asset cannot be
    // loaded or copied.
    Engine::Object* GetInstance() override;

private:
    std::string _fullPath;
    std::string _guid;
    mutable std::optional<std::string> _name;
    Engine::Ref<Engine::Object> _asset;
};
