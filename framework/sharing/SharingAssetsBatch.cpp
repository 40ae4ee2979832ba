#include "framework/sharing/SharingAssetsBatch.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Cairn {

// The run's state, shared with the callbacks handed to the assets so that an answer arriving
// after the batch is gone finds nothing.
struct SharingAssetsBatch::Run : std::enable_shared_from_this<Run> {
    std::vector<SharingAssetPtr> assets;
    // -1 while idle, else the index being saved.
    std::int32_t assetIndex = -1;
    // Assets that answered in the current run.
    std::int32_t processedAssets = 0;
    SharingResultDelegate callback;

    void SaveToGalleryNextAsset() {
        for (;;) {
            ++assetIndex;
            if (assetIndex < 0 || static_cast<std::size_t>(assetIndex) >= assets.size()) {
                Complete();
                return;
            }
            const SharingAssetPtr& asset = assets[static_cast<std::size_t>(assetIndex)];
            if (!asset) continue;
            std::weak_ptr<Run> self = weak_from_this();
            asset->SaveToGallery([self](SharingResult result) {
                if (std::shared_ptr<Run> run = self.lock()) run->OnSaveToGalleryResult(result);
            });
            return;
        }
    }

    void OnSaveToGalleryResult(SharingResult result) {
        ++processedAssets;
        if (result == SharingResult::Ok) {
            SaveToGalleryNextAsset();
            return;
        }
        assetIndex = -1;
        processedAssets = 0;
        Answer(result);
    }

    void Complete() {
        assetIndex = -1;
        const std::int32_t processed = processedAssets;
        processedAssets = 0;
        Answer(processed > 0 ? SharingResult::Ok : SharingResult::EmptyRequest);
    }

    // Takes the run's callback and calls it: the batch is idle inside it.
    void Answer(SharingResult result) {
        SharingResultDelegate taken = std::move(callback);
        callback = nullptr;
        if (taken) taken(result);
    }
};

SharingAssetsBatch::SharingAssetsBatch(std::vector<SharingAssetPtr> assets) : _run(std::make_shared<Run>()) {
    _run->assets = std::move(assets);
}

SharingAssetsBatch::~SharingAssetsBatch() = default;

void SharingAssetsBatch::SaveToGallery(SharingResultDelegate callback) {
    if (_run->assetIndex >= 0) {
        if (callback) callback(SharingResult::Failed);
        return;
    }
    if (_run->assets.empty()) {
        if (callback) callback(SharingResult::EmptyRequest);
        return;
    }
    // The run may end (and the batch go) inside the call: keep the state alive through it.
    std::shared_ptr<Run> run = _run;
    run->assetIndex = -1;
    run->processedAssets = 0;
    run->callback = std::move(callback);
    run->SaveToGalleryNextAsset();
}

bool SharingAssetsBatch::Running() const { return _run->assetIndex >= 0; }

} // namespace Cairn
