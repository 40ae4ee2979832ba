// What the particle-effect service needs of a link to a loadable asset: its name, the asset
// and new copies of it. The links themselves (by path or GUID) belong to the artwork
// catalogue, which implements this.
#pragma once

#include <string>

#include "engine/core/Object.h"

// A link to one loadable asset.
class IAssetLink {
public:
    virtual ~IAssetLink() = default;

    // The linked asset's file name without folders and extension; empty when unknown.
    virtual const std::string& Name() const = 0;
    // The linked asset, loaded on first use and kept; null when it cannot be loaded.
    virtual Engine::Object* GetAsset() = 0;
    // A new copy of the asset, or null when it cannot be loaded or copied.
    virtual Engine::Object* GetInstance() = 0;
};
