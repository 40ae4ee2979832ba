/*
 * Creates textures from picture files, either reading and decoding them itself or through a
 * registered loader that hands back native pointers. Each load first runs Initialize, which
 * activates the registered loader once, and ends in SetupTexture, so the caller receives a texture
 * even after a failure. Asynchronous loads list their texture under its native pointer until the
 * load answers, fails or is unloaded, and whichever takes the entry off first decides the outcome.
 * That list is shared with loader threads and is touched only under its mutex.
 */
#include "artworks/textures/TextureManager.h"

#include <map>
#include <mutex>

#include "artworks/catalogue/AssetStreaming.h"
#include "engine/render/AssetCreation.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr int PLACEHOLDER_SIZE = 4;

// Textures handed out before their pixels arrived, by the native pointer that will be filled.
struct LoadingTextures {
    std::mutex mutex;
    std::map<std::intptr_t, Engine::Ref<Engine::Texture2D>> textures;
};

// The manager's state for one run; a runtime service, so a loader thread can reach it.
struct TextureManagerState {
    explicit TextureManagerState(Engine::Runtime&) {}
    bool initialized = false;
    // True only once Initialize has activated `externalLoader`; until then a registered loader is
    // present but unused.
    bool isExistExternalLoader = false;
    std::shared_ptr<ITextureLoader> externalLoader;
    LoadingTextures loading;
};

// Null without a runtime, for calls that may arrive when none is running; loads use RequireState,
// which throws instead.
TextureManagerState* State() {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    return runtime ? &runtime->GetService<TextureManagerState>() : nullptr;
}

TextureManagerState& RequireState() {
    if (TextureManagerState* state = State()) return *state;
    throw std::logic_error("TextureManager needs a running engine runtime");
}

// A new black texture of its own: loads never write into a texture another load shares.
Engine::Texture2D* NewBlackTexture(int width, int height, bool mipmaps) {
    return Engine::CreateAsset<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, mipmaps);
}

// Takes the texture waiting under `pointer` off the list into `texture`; false when none
// waited. Safe on any thread: the handle is moved, never read.
bool TakeLoading(TextureManagerState& state, std::intptr_t pointer, Engine::Ref<Engine::Texture2D>& texture) {
    // Finding and removing happen under one lock, so of two answers for the same pointer only one
    // gets the texture.
    std::lock_guard<std::mutex> lock(state.loading.mutex);
    const auto it = state.loading.textures.find(pointer);
    if (it == state.loading.textures.end()) return false;
    texture = std::move(it->second);
    state.loading.textures.erase(it);
    return true;
}

} // namespace

void TextureManager::RegisterLoader(std::shared_ptr<ITextureLoader> newLoader) {
    if (!newLoader) return;
    TextureManagerState& state = RequireState();
    // Only a loader that Initialize activated is stopped; one replaced before its first load was
    // never given Init.
    if (state.isExistExternalLoader && state.externalLoader) state.externalLoader->Deinit();
    state.externalLoader = std::move(newLoader);
    state.isExistExternalLoader = false;
    state.initialized = false;
}

void TextureManager::Initialize() {
    TextureManagerState& state = RequireState();
    if (state.initialized) return;
    if (state.externalLoader) {
        state.isExistExternalLoader = true;
        state.externalLoader->Init([](std::intptr_t id, std::intptr_t pointer) { OnTextureLoad(id, pointer); },
                                   [](std::intptr_t id, std::intptr_t pointer) { OnTextureFail(id, pointer); });
    }
    // Set without a loader too: internal loading then stays in use until RegisterLoader clears the
    // flag.
    state.initialized = true;
}

bool TextureManager::IsExistExternalLoader() {
    TextureManagerState* state = State();
    return state && state->isExistExternalLoader;
}

std::size_t TextureManager::LoadingCount() {
    TextureManagerState* state = State();
    if (!state) return 0;
    std::lock_guard<std::mutex> lock(state->loading.mutex);
    return state->loading.textures.size();
}

Engine::Texture2D* TextureManager::LoadTexture(const std::string& imagePath, bool doMipMaps) {
    Initialize();
    TextureManagerState& state = RequireState();
    Engine::Texture2D* result = nullptr;
    if (!state.isExistExternalLoader) {
        result = LoadTextureInternal(imagePath, doMipMaps);
    } else {
        const TextureInfo info = state.externalLoader->GetInfo(imagePath);
        // An unknown picture or a zero pointer leaves `result` null, which SetupTexture turns into
        // the black placeholder.
        if (info.exist) {
            const std::intptr_t pointer = state.externalLoader->LoadTexture(imagePath, doMipMaps);
            if (pointer != 0)
                result = Engine::Texture2D::CreateExternalTexture(info.width, info.height, Engine::TextureFormat::RGBA32,
                                                                  doMipMaps, pointer);
        }
    }
    return SetupTexture(result, doMipMaps);
}

Engine::Texture2D* TextureManager::LoadTextureAsync(const std::string& imagePath, bool doMipMaps, int preloadWidth,
                                                    int preloadHeight) {
    Initialize();
    TextureManagerState& state = RequireState();
    Engine::Texture2D* result = nullptr;
    if (!state.isExistExternalLoader) {
        result = LoadTextureInternalAsync(imagePath, doMipMaps, preloadWidth, preloadHeight);
    } else {
        const TextureInfo info = state.externalLoader->GetInfo(imagePath);
        if (info.exist) {
            // The lock spans both the request and the listing: an answer from another thread waits
            // in TakeLoading until the pointer is listed, where it would otherwise find nothing
            // and be lost. The mutex is not recursive, so the loader must not answer on this
            // thread inside the call.
            std::lock_guard<std::mutex> lock(state.loading.mutex);
            const std::intptr_t pointer = state.externalLoader->LoadTextureAsync(imagePath, doMipMaps);
            if (pointer != 0) {
                result = Engine::Texture2D::CreateExternalTexture(info.width, info.height, Engine::TextureFormat::RGBA32,
                                                                  doMipMaps, pointer);
                state.loading.textures[pointer] = result;
            }
        }
    }
    return SetupTexture(result, doMipMaps);
}

void TextureManager::UnloadTexture(Engine::Texture2D* texture) {
    TextureManagerState* state = State();
    if (!state || !texture) return;
    const std::intptr_t pointer = texture->GetNativeTexturePtr();
    if (pointer == 0) return;
    std::lock_guard<std::mutex> lock(state->loading.mutex);
    // A late answer for this pointer now finds no entry and is dropped. For a load already
    // finished the erase does nothing.
    state->loading.textures.erase(pointer);
    if (state->isExistExternalLoader && state->externalLoader) state->externalLoader->ReleaseTexture(pointer);
}

void TextureManager::OnTextureLoad(std::intptr_t textureID, std::intptr_t newTexturePointer) {
    Engine::Runtime* runtime = Engine::Runtime::Instance();
    TextureManagerState* state = State();
    if (!runtime || !state || textureID == 0) return;
    Engine::Ref<Engine::Texture2D> texture;
    if (!TakeLoading(*state, textureID, texture)) return;
    // Captures the handle and resolves it when run, so a texture destroyed while the update was
    // queued is skipped.
    auto update = [texture, newTexturePointer] {
        if (Engine::Texture2D* alive = texture.Get()) alive->UpdateExternalTexture(newTexturePointer);
    };
    // The texture is the main thread's: off it, the update waits for the main loop.
    if (runtime->MainThread().IsMainThread()) {
        update();
    } else {
        runtime->MainThread().Post(update);
    }
}

void TextureManager::OnTextureFail(std::intptr_t textureID, std::intptr_t) {
    Engine::Ref<Engine::Texture2D> dropped;
    // Removing the entry is the whole effect: the texture already handed out keeps its contents.
    if (TextureManagerState* state = State()) TakeLoading(*state, textureID, dropped);
}

Engine::Texture2D* TextureManager::LoadTextureInternal(const std::string& imagePath, bool doMipMaps) {
    Engine::Texture2D* texture = NewBlackTexture(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, doMipMaps);
    AssetStreaming file(imagePath);
    if (!file.StreamingAssetPath().empty()) {
        const Engine::FileRequest* read = file.GetWWW();
        if (read && read->Error().empty()) texture->LoadImage(read->Bytes());
    }
    file.Unload();
    return texture;
}

Engine::Texture2D* TextureManager::LoadTextureInternalAsync(const std::string& imagePath, bool doMipMaps,
                                                            int preloadWidth, int preloadHeight) {
    TextureManagerState& state = RequireState();
    // One bad side resets both: 256 by 0 gives 4 by 4, not 256 by 4.
    if (preloadWidth <= 0 || preloadHeight <= 0) preloadWidth = preloadHeight = PLACEHOLDER_SIZE;
    Engine::Texture2D* texture = NewBlackTexture(preloadWidth, preloadHeight, doMipMaps);
    const std::intptr_t pointer = texture->GetNativeTexturePtr();
    {
        // The lock ends before the read starts, because the read's callback takes the same mutex
        // in TakeLoading.
        std::lock_guard<std::mutex> lock(state.loading.mutex);
        state.loading.textures[pointer] = texture;
    }
    // Shared with its own callback, which keeps the file alive after this method returns.
    auto file = std::make_shared<AssetStreaming>(imagePath);
    file->GetWWWAsync([file, pointer](const Engine::FileRequest* read) {
        // The state is looked up again, since the runtime may have gone by the time the read ends.
        TextureManagerState* current = State();
        Engine::Ref<Engine::Texture2D> waiting;
        const bool waited = current && TakeLoading(*current, pointer, waiting);
        // Nothing is decoded when UnloadTexture removed the entry or the texture was destroyed;
        // the file is unloaded either way.
        if (Engine::Texture2D* alive = waited ? waiting.Get() : nullptr)
            if (read && read->Error().empty()) alive->LoadImage(read->Bytes());
        file->Unload();
    });
    return texture;
}

Engine::Texture2D* TextureManager::SetupTexture(Engine::Texture2D* text, bool doMipMaps) {
    if (!text) text = NewBlackTexture(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE, doMipMaps);
    text->SetWrapMode(Engine::TextureWrapMode::Clamp);
    return text;
}
