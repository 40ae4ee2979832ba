// A reference to one local file by path, read as a whole: a path under "StreamingAssets/"
// names a file of the streaming-assets folder, any other path must be a local file inside
// the data folder or the streaming-assets folder. Everything else is refused.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "artworks/catalogue/Asset.h"
#include "engine/io/FileRequest.h"

// Reads one file by path.
class AssetStreaming : public Asset {
public:
    static constexpr const char* STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    explicit AssetStreaming(std::string fullPath);
    ~AssetStreaming() override;
    AssetStreaming(const AssetStreaming&) = delete;
    AssetStreaming& operator=(const AssetStreaming&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& FullPath() const { return _fullPath; }
    // The file that is read; empty when the path is refused (logged once).
    const std::string& StreamingAssetPath() const;

    // The local file `fullPath` names, or none when it is refused: under "StreamingAssets/"
    // the confined join with `streamingRoot`; otherwise a local path (a "file://" prefix is
    // dropped; other URLs are refused) that, with links resolved, lies inside one of `roots`.
    static std::optional<std::string> LocalPathOf(const std::string& fullPath, const std::string& streamingRoot,
                                                  const std::vector<std::string>& roots);

    bool IsLoaded() const override { return _loadedWWW != nullptr; }
    void Load() override;
    // Reads over frames, then calls `callback`; no call when already loaded. A refused path
    // calls it at once.
    void LoadAsync(std::function<void()> callback) override;
    void Unload() override { _loadedWWW.reset(); ++*_generation; }

    const Engine::FileRequest* GetWWW();
    void GetWWWAsync(std::function<void(const Engine::FileRequest*)> callback);

private:
    std::string _name;
    std::string _fullPath;
    mutable std::optional<std::string> _streamingAssetPath;
    std::shared_ptr<Engine::FileRequest> _loadedWWW;
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};
