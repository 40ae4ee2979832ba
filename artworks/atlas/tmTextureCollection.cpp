/*
 * Finds texture definitions and drives an atlas through loading, use and unloading. Renderers
 * enter and leave a set whose changes move the retain count; crossing between 0 and 1 starts a
 * load or an unload. A load may finish frames later and an unload waits for the end of the frame,
 * so each checks the state again when it completes. The manager is told after an atlas arrives and
 * before it goes.
 */
#include "artworks/atlas/tmTextureCollection.h"

#include "artworks/atlas/tmManager.h"
#include "artworks/catalogue/AsyncOperationExtension.h"
#include "artworks/textures/TextureCache.h"
#include "engine/app/Application.h"
#include "engine/runtime/ServiceState.h"

namespace {

struct WaitingCount {
    int value = 0;
};

} // namespace

Engine::Rect tmTextureDefenition::AtlasRect() const {
    const float width = uv.width + offset.width;
    const float height = uv.height + offset.height;
    // The half sizes cancel out, so the corner is the sum of both corners: uv x 0.25 and width 0.5
    // with offset x 0.01 and width -0.02 give width 0.48, centre 0.5 and left edge 0.26.
    const float centreX = uv.x + uv.width * 0.5f + offset.x + offset.width * 0.5f;
    const float centreY = uv.y + uv.height * 0.5f + offset.y + offset.height * 0.5f;
    return Engine::Rect(centreX - width * 0.5f, centreY - height * 0.5f, width, height);
}

const tmTextureDefenition* tmTextureCollectionBase::GetTextureDefenitionByID(const std::string& textureID) const {
    for (const tmTextureDefenition& definition : textureDefenitions)
        if (definition.textureGuid == textureID) return &definition;
    return nullptr;
}

const tmTextureDefenition* tmTextureCollectionBase::GetTextureDefenitionByName(const std::string& textureName) const {
    for (const tmTextureDefenition& definition : textureDefenitions)
        if (definition.textureName == textureName) return &definition;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Platform variant: retain count and atlas lifetime
// ---------------------------------------------------------------------------

int tmTextureCollectionPlatform::CollectionWaitingForLoadCount() { return Engine::ServiceState<WaitingCount>().value; }

void tmTextureCollectionPlatform::SetRetainCount(int value) {
    // Only the crossing matters: 0 to 1 loads and 1 to 0 unloads, while 1 to 2 does neither.
    const int before = retainCount;
    retainCount = value;
    if (before <= 0 && value >= 1) LoadTexture();
    else if (before >= 1 && value <= 0) UnloadTexture();
}

tmTextureCollectionPlatform* tmTextureCollectionPlatform::AddRenderer(tmTextureRenderBase* renderer) {
    // The set's answer guards the count, so adding the same renderer twice raises it once.
    if (renderer && renderRefs.insert(renderer).second) SetRetainCount(retainCount + 1);
    return this;
}

tmTextureCollectionPlatform* tmTextureCollectionPlatform::RemoveRenderer(tmTextureRenderBase* renderer) {
    if (renderer && renderRefs.erase(renderer) != 0) SetRetainCount(retainCount - 1);
    return this;
}

std::string tmTextureCollectionPlatform::AtlasPath() const {
    if (!useStreamingAssets) return assetPath;
    return Engine::Application::StreamingAssetsPath() + "/" + assetPath;
}

void tmTextureCollectionPlatform::LoadTexture() {
    if (unloading) {
        AsyncOperationExtension::StopCoroutine(unloading);
        unloading = Engine::Coroutine{};
    }
    // After a cancelled unload the atlas is still held, so it is kept without another read. A load
    // under way is not started twice.
    if (atlas || waitingForLoad) return;
    const TextureDataSource source = useStreamingAssets ? TextureDataSource::StreamingAssets : TextureDataSource::Resources;
    const std::string path = AtlasPath();
    if (tmSettings::Instance()->isImmediateTextureLoadEnabled) {
        TextureDidLoaded(TextureCache::LoadTexture(path, source, importSettings.format, importSettings.generateMipMaps));
        return;
    }
    waitingForLoad = true;
    ++Engine::ServiceState<WaitingCount>().value;
    // The callback holds a reference to check rather than a bare this, since the collection may be
    // destroyed before the texture arrives.
    const Engine::Ref<tmTextureCollectionPlatform> self = this;
    TextureCache::LoadTextureAsync(path, source, importSettings.format, importSettings.generateMipMaps,
                                   [self](Engine::Texture2D* texture) {
                                       if (tmTextureCollectionPlatform* alive = self.Get()) alive->TextureDidLoaded(texture);
                                   });
}

void tmTextureCollectionPlatform::TextureDidLoaded(Engine::Texture2D* texture) {
    // The immediate path never set the flag, so it leaves the run-wide count alone.
    if (waitingForLoad) {
        waitingForLoad = false;
        --Engine::ServiceState<WaitingCount>().value;
    }
    atlas = texture;
    if (tmManager* manager = tmManager::Instance()) manager->TextureLoadedForCollection(this);
    // Every renderer went while the atlas was on its way.
    if (retainCount <= 0) UnloadTexture();
}

void tmTextureCollectionPlatform::UnloadTexture() {
    // A load still under way has no atlas yet and stops here; TextureDidLoaded comes back to it
    // once the texture arrives.
    if (!tmSettings::Instance()->isAtlasesUnloadEnabled || !atlas || unloading) return;
    unloading = AsyncOperationExtension::StartCoroutine(UnloadAtEndOfFrame(), nullptr);
}

Engine::Routine tmTextureCollectionPlatform::UnloadAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // Cleared first, as the routine is past the point where LoadTexture could still stop it.
    unloading = Engine::Coroutine{};
    if (!atlas) co_return;
    if (tmManager* manager = tmManager::Instance()) manager->TextureWillUnloadForCollection(this);
    atlas = nullptr;
    TextureCache::UnloadTexture(AtlasPath());
}

void tmTextureCollectionPlatform::OnDestroy() {
    if (unloading) AsyncOperationExtension::StopCoroutine(unloading);
    unloading = Engine::Coroutine{};
    // Takes this collection out of the run-wide count, which the late callback will no longer do
    // for it.
    if (waitingForLoad) {
        waitingForLoad = false;
        --Engine::ServiceState<WaitingCount>().value;
    }
}
