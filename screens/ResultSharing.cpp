/*
 * Keeps the sharer the screens work through and saves batches of pictures to the gallery. Current
 * and SetSharer share one SharingState held by the engine's service state, where a registered
 * sharer takes precedence over the fallback. A batch save runs as a chain: the answer to one save
 * starts the next, and a single result goes back at the end.
 */
#include "screens/ResultSharing.h"

#include <memory>
#include <utility>

#include "engine/runtime/ServiceState.h"

namespace ResultSharing {
namespace {

// No platform to hand the picture to.
class UnsupportedAsset final : public Asset {
public:
    void Share(bool, ResultDelegate callback) override { Answer(callback); }
    void ShareToInstagram(bool, ResultDelegate callback) override { Answer(callback); }
    void SaveToGallery(ResultDelegate callback) override { Answer(callback); }

private:
    static void Answer(const ResultDelegate& callback) {
        if (callback) callback(Result::NotSupported);
    }
};

class UnsupportedSharer final : public Sharer {
public:
    std::unique_ptr<Asset> CreateSharingImage(Engine::Texture2D*, const std::string&) override {
        return std::make_unique<UnsupportedAsset>();
    }
};

struct SharingState {
    std::unique_ptr<Sharer> registered;
    UnsupportedSharer fallback;
};

// One save run of a batch: the assets still to ask and the callback.
struct SaveRun : std::enable_shared_from_this<SaveRun> {
    std::vector<Asset*> assets;
    std::size_t index = 0;
    bool failed = false;
    ResultDelegate callback;

    void Next() {
        while (index < assets.size() && !assets[index]) ++index;
        if (index >= assets.size()) {
            Finish(failed ? Result::Failed : Result::Ok);
            return;
        }
        // The index moves on before the call, because an asset may answer at once and so re-enter
        // Next.
        Asset* asset = assets[index++];
        // The copy in the lambda keeps the run alive after AssetsBatch::SaveToGallery has
        // returned.
        auto self = shared_from_this();
        asset->SaveToGallery([self](Result result) {
            if (result == Result::PermissionDenied) {
                self->Finish(result);
                return;
            }
            // Remembered, not reported yet: after Ok, Cancelled, Ok the batch ends Failed.
            if (result != Result::Ok) self->failed = true;
            self->Next();
        });
    }

    void Finish(Result result) {
        // The member is emptied before the call, so a second Finish finds nothing to call.
        if (auto done = std::exchange(callback, {})) done(result);
    }
};

} // namespace

Sharer& Current() {
    SharingState& state = Engine::ServiceState<SharingState>();
    if (state.registered) return *state.registered;
    return state.fallback;
}

void SetSharer(std::unique_ptr<Sharer> sharer) { Engine::ServiceState<SharingState>().registered = std::move(sharer); }

void AssetsBatch::SaveToGallery(ResultDelegate callback) {
    auto run = std::make_shared<SaveRun>();
    for (Asset* asset : _assets)
        if (asset) run->assets.push_back(asset);
    run->callback = std::move(callback);
    if (run->assets.empty()) {
        run->Finish(Result::EmptyRequest);
        return;
    }
    run->Next();
}

} // namespace ResultSharing
