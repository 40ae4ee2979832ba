// Saves several sharing assets into the gallery one after another and answers once: Ok when
// at least one asset was saved, EmptyRequest when there was nothing to save, or the first
// result other than Ok, which stops the run (the assets after it are not touched).
#pragma once

#include <memory>
#include <vector>

#include "framework/sharing/Sharing.h"

namespace Cairn {

class SharingAssetsBatch {
public:
    // `assets` may hold nulls, which are skipped.
    explicit SharingAssetsBatch(std::vector<SharingAssetPtr> assets);
    ~SharingAssetsBatch();
    SharingAssetsBatch(const SharingAssetsBatch&) = delete;
    SharingAssetsBatch& operator=(const SharingAssetsBatch&) = delete;

    // Starts a run. While one is going the new callback gets Failed at once and the running
    // one goes on. The run's callback is cleared before it is called, so a new run may start
    // inside it. Assets that answer at once (already saved) finish the run inside this call.
    // When the batch is destroyed mid-run, the run's answer is dropped.
    void SaveToGallery(SharingResultDelegate callback);

    // Whether a run is going.
    bool Running() const;

private:
    struct Run;
    std::shared_ptr<Run> _run;
};

} // namespace Cairn
