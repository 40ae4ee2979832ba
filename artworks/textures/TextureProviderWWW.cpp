/*
 * Downloads a picture in a routine and turns its bytes into a texture. LoadAsync starts the
 * routine, Download waits for the request, decodes the result and passes it to FinishAsync, and
 * StopLoading breaks that chain midway. The state tells them whether a download is still running.
 */
#include "artworks/textures/TextureProviderWWW.h"

#include "artworks/catalogue/AsyncOperationExtension.h"
#include "common/helpers/CustomDebug.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/AssetCreation.h"

TextureProviderWWW::~TextureProviderWWW() { StopLoading(); }

Engine::Texture2D* TextureProviderWWW::Load(const std::string&, Engine::TextureFormat, bool) {
    if (state == TextureState::Loaded) return texture.Get();
    CustomDebug::LogError("TextureProviderWWW.Load : cant load instatly from WWW");
    return nullptr;
}

void TextureProviderWWW::LoadAsync(const std::string& path, Engine::TextureFormat, bool mipmaps, const Callback& callback) {
    if (AnswerOrJoinRunningLoad(path, callback)) return;
    state = TextureState::Loading;
    callbacks.AddCallback(path, callback);
    loading = Engine::Coroutine{};
    const Engine::Coroutine started = AsyncOperationExtension::StartCoroutine(Download(path, mipmaps), nullptr);
    // The routine may finish inside StartCoroutine, for example on a refused URL. Download has
    // then already cleared the handle, and storing it here would bring back a finished routine.
    if (state == TextureState::Loading) loading = started;
}

// The path is taken by value because the routine outlives the LoadAsync call, whose reference may
// be gone after the wait.
Engine::Routine TextureProviderWWW::Download(std::string path, bool mipmaps) {
    // The engine refuses anything but https (at once, before any connection).
    request = Engine::WebRequest::Get(path);
    co_await request->Operation();
    std::string error = request->Error();
    Engine::Texture2D* downloaded = nullptr;
    if (error.empty()) {
        downloaded = Engine::CreateAsset<Engine::Texture2D>(0, 0, Engine::TextureFormat::RGBA32, mipmaps);
        if (!downloaded->LoadImage(request->Bytes())) {
            error = "the download is not a picture";
            // The texture exists before decoding, so a failed decode must destroy it here or
            // nothing would own it.
            Engine::Object::DestroyImmediate(downloaded);
            downloaded = nullptr;
        }
    }
    if (!error.empty()) Engine::Debug::LogError("Can't download texture by url : " + path + "\n" + error);
    // Request and handle are cleared before FinishAsync, so code it calls finds nothing left of
    // this download.
    request.reset();
    loading = Engine::Coroutine{};
    FinishAsync(path, downloaded);
}

void TextureProviderWWW::StopLoading() {
    if (state != TextureState::Loading) return;
    if (request) request->Abort();
    request.reset();
    if (loading) AsyncOperationExtension::StopCoroutine(loading);
    loading = Engine::Coroutine{};
    callbacks.RemoveAll(url);
    state = TextureState::NotLoaded;
}

void TextureProviderWWW::UnloadTexture() {
    if (state == TextureState::Loaded && texture) {
        Engine::Object::Destroy(texture.Get());
        texture = nullptr;
    }
    if (state == TextureState::Loading) StopLoading();
    state = TextureState::NotLoaded;
}
