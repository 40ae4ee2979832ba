// A serialisable link to one loadable asset, stored as an asset GUID (resolved through the
// GUID map) or as a project path ("Assets/Resources/FX/FX_Glow.prefab"). A path under
// "Resources/" is loaded from the resources, one under "StreamingAssets/" is read as a file
// of the streaming-assets folder; every derived path is confined to its root.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "artworks/catalogue/Asset.h"
#include "common/helpers/IAssetLink.h"
#include "engine/core/Object.h"
#include "engine/io/FileRequest.h"

// Links one asset by path or GUID.
class AssetLink : public Asset, public IAssetLink {
public:
    static constexpr const char* RESOURCE_FOLDER = "Resources/";
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    AssetLink() = default;
    // A link by project path; with an empty path the GUID is resolved through the GUID map.
    explicit AssetLink(std::string fullPath, std::string guid = {});
    // A link made from an asset stays empty: nothing fills in its GUID at run time.
    explicit AssetLink(Engine::Object* asset) { SetAsset(asset); }
    ~AssetLink() override;
    AssetLink(const AssetLink&) = delete;
    AssetLink& operator=(const AssetLink&) = delete;

    const std::string& AssetGuid() const { return _assetGUID; }

    // The given path, else the GUID map's path of the GUID; worked out once.
    const std::string& FullPath() const;
    // The file name of the full path without folders and extension; empty when the path has
    // no extension or ends with "/".
    const std::string& Name() const override;
    // The text after "Resources/" without its extension; empty when there is none, when it
    // has no extension, or when it holds a "." or ".." segment.
    const std::string& ResourcePath() const;
    // The streaming-assets folder joined with the text after "StreamingAssets/"; empty when
    // there is none or when it would leave that folder.
    const std::string& StreamingAssetPath() const;
    // The streaming path with the "file://" and "jar:" prefixes; empty without a streaming path.
    const std::string& CachedWWWStreamingAssetPath() const;
    bool IsResource() const { return !ResourcePath().empty(); }
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }

    // The pure derivations behind ResourcePath and StreamingAssetPath.
    static std::string ResourcePathOf(const std::string& fullPath);
    static std::string StreamingAssetPathOf(const std::string& fullPath, const std::string& streamingRoot);

    // A live loaded asset or a held file read.
    bool IsLoaded() const override;
    // A resource loads at once; a streaming asset is read at once from its file (a failed
    // read is logged and leaves nothing loaded). Nothing when loaded or when neither.
    void Load() override;
    // Loads over frames and then calls `callback`. Nothing, and no call, when already
    // loaded. A link that is neither a resource nor a streaming asset calls it at once.
    void LoadAsync(std::function<void()> callback) override;
    void Unload() override;

    // The asset after Load; null when it cannot be loaded and for a streaming asset.
    Engine::Object* GetAsset() override;
    // A new copy of the loaded object template, or null.
    Engine::Object* GetInstance() override;
    // The file read of a streaming asset after Load, or null.
    const Engine::FileRequest* GetWWW();

    // As the getters, over frames: called at once when loaded, else after LoadAsync with the
    // value or with null when nothing loaded. A null callback is not called.
    void GetAssetAsync(std::function<void(Engine::Object*)> callback);
    void GetInstanceAsync(std::function<void(Engine::Object*)> callback);
    void GetWWWAsync(std::function<void(const Engine::FileRequest*)> callback);

    // Empty at run time; an authoring tool fills the GUID from the asset here.
    virtual void SetAsset(Engine::Object* asset) { (void)asset; }

private:
    Engine::Object* InstanceOfLoaded() const;

    std::string _assetGUID;
    mutable std::optional<std::string> _fullPath;
    mutable std::optional<std::string> _resourcePath;
    mutable std::optional<std::string> _name;
    mutable std::optional<std::string> _streamingAssetPath;
    mutable std::optional<std::string> _cachedWWWStreamingAssetPath;
    Engine::Ref<Engine::Object> _loadedAsset;
    std::shared_ptr<Engine::FileRequest> _loadedWWW;
    // Read by pending loads: gone once the link is, and a new generation after each Unload.
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};
