// What the result screen asks of the platform's sharing: an image asset made from the
// screenshot, handed to the share sheet, the photo-sharing app or the gallery, each answering
// through a result callback. The screen works through the sharer registered here; the
// default one has no platform behind it and answers every request NotSupported at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace ResultSharing {

// The outcome of a sharing request (the sharing facade's values).
enum class Result : int {
    None = 0,
    Ok = 1,
    Cancelled = 2,
    Failed = 3,
    NotSupported = 100,
    EmptyRequest = 101,
    Unauthorized = 102,
    PermissionDenied = 103,
};
using ResultDelegate = std::function<void(Result)>;

// One shareable picture.
class Asset {
public:
    virtual ~Asset() = default;
    // A free text handed to the share sheet with the picture.
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The system share sheet; `excludeLocalServices` leaves out the device's own targets.
    virtual void Share(bool excludeLocalServices, ResultDelegate callback) = 0;
    // The photo-sharing app; when it is missing and openAppStore is set, its store page.
    virtual void ShareToInstagram(bool openAppStore, ResultDelegate callback) = 0;
    // The device gallery, under the asset's album.
    virtual void SaveToGallery(ResultDelegate callback) = 0;

private:
    std::string _text;
};

// Makes assets. Main thread only; callbacks come back on the main thread.
class Sharer {
public:
    virtual ~Sharer() = default;
    // An image asset of the texture's pixels under `album`; made even for a null texture.
    virtual std::unique_ptr<Asset> CreateSharingImage(Engine::Texture2D* texture, const std::string& album) = 0;
};

// The sharer in use: the registered one, else the default.
Sharer& Current();
// Registers the sharer for the current runtime; null puts the default back.
void SetSharer(std::unique_ptr<Sharer> sharer);

// Saves a list of assets to the gallery one after the other; null entries are skipped. The
// callback hears once: EmptyRequest for a list without assets, the first PermissionDenied
// (the rest are not asked), else Ok when every asset saved and Failed when one did not.
class AssetsBatch {
public:
    explicit AssetsBatch(std::vector<Asset*> assets) : _assets(std::move(assets)) {}
    void SaveToGallery(ResultDelegate callback);

private:
    std::vector<Asset*> _assets;
};

} // namespace ResultSharing
