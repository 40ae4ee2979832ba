/*
 * Loads one texture through the engine's resources, at once or by a coroutine that ends in
 * FinishAsync. `state` and `loading` tie the paths together: a blocking load or an unload stops a
 * running coroutine and drops its waiting callbacks, and a loaded texture is reused until it is
 * unloaded.
 */
#include "artworks/textures/TextureProviderResources.h"

#include "artworks/catalogue/AsyncOperationExtension.h"
#include "engine/resources/Resources.h"

// The coroutine's continuation captures `this`, so it must not outlive the provider.
TextureProviderResources::~TextureProviderResources() { StopLoading(); }

Engine::Texture2D* TextureProviderResources::Load(const std::string& path, Engine::TextureFormat, bool) {
    StopLoading();
    if (state == TextureState::Loaded) return texture.Get();
    texture = Engine::Resources::Load<Engine::Texture2D>(path);
    // Loaded even when the call above gave null: that null is then the answer until UnloadTexture.
    state = TextureState::Loaded;
    return texture.Get();
}

void TextureProviderResources::LoadAsync(const std::string& path, Engine::TextureFormat, bool, const Callback& callback) {
    if (AnswerOrJoinRunningLoad(path, callback)) return;
    state = TextureState::Loading;
    callbacks.AddCallback(path, callback);
    const Engine::ResourceRequest request = Engine::Resources::LoadAsync<Engine::Texture2D>(path);
    loading = Engine::Coroutine{};
    const Engine::Coroutine started = AsyncOperationExtension::StartCoroutine(request.Operation(), [this, request, path] {
        if (state != TextureState::Loading) return;
        loading = Engine::Coroutine{};
        FinishAsync(path, request.Asset<Engine::Texture2D>());
    });
    // An operation that was already over has answered inside the call above.
    if (state == TextureState::Loading) loading = started;
}

void TextureProviderResources::StopLoading() {
    if (state != TextureState::Loading) return;
    if (loading) AsyncOperationExtension::StopCoroutine(loading);
    loading = Engine::Coroutine{};
    // Callbacks were added under the path given to LoadAsync, so that path must equal `url` for
    // them to be dropped.
    callbacks.RemoveAll(url);
    state = TextureState::NotLoaded;
}

void TextureProviderResources::UnloadTexture() {
    if (state == TextureState::Loaded && texture) {
        Engine::Resources::UnloadAsset(texture.Get());
        texture = nullptr;
    }
    if (state == TextureState::Loading) StopLoading();
    state = TextureState::NotLoaded;
}
