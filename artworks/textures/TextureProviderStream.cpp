/*
 * Turns a local picture file into a texture by handing the work to TextureHelper, either directly
 * or through a callback. Both paths meet in the inherited state: a load is joined, finished or
 * cancelled according to it, and loadingKey names the helper's load only while one is still
 * pending.
 */
#include "artworks/textures/TextureProviderStream.h"

#include "artworks/textures/TextureHelper.h"

TextureProviderStream::~TextureProviderStream() { StopLoading(); }

Engine::Texture2D* TextureProviderStream::Load(const std::string& path, Engine::TextureFormat format, bool mipmaps) {
    StopLoading();
    // A Loaded provider whose last read gave null fails this test, so calling again retries the
    // file.
    if (state == TextureState::Loaded && texture) return texture.Get();
    TextureHelper* helper = TextureHelper::Instance();
    texture = helper ? helper->LoadImageToTexture(path, mipmaps, format) : nullptr;
    state = TextureState::Loaded;
    return texture.Get();
}

void TextureProviderStream::LoadAsync(const std::string& path, Engine::TextureFormat format, bool mipmaps,
                                      const Callback& callback) {
    if (AnswerOrJoinRunningLoad(path, callback)) return;
    TextureHelper* helper = TextureHelper::Instance();
    if (!helper) {
        if (callback) callback(nullptr);
        return;
    }
    state = TextureState::Loading;
    callbacks.AddCallback(path, callback);
    const std::string key = helper->LoadImageToTextureAsync(
        path,
        [this, path](Engine::Texture2D* loaded) {
            // An answer arriving after StopLoading finds another state and is dropped.
            if (state != TextureState::Loading) return;
            loadingKey.clear();
            FinishAsync(path, loaded);
        },
        mipmaps, format);
    // The callback can run before the key is returned. Storing the key then would leave a finished
    // load's key behind, so it is kept only while the load is pending.
    if (state == TextureState::Loading) loadingKey = key;
}

void TextureProviderStream::StopLoading() {
    if (state != TextureState::Loading) return;
    if (!loadingKey.empty())
        if (TextureHelper* helper = TextureHelper::InstanceIfExist()) helper->CancelLoadAsync(loadingKey);
    loadingKey.clear();
    callbacks.RemoveAll(url);
    state = TextureState::NotLoaded;
}

void TextureProviderStream::UnloadTexture() {
    if (state == TextureState::Loaded && texture) {
        if (TextureHelper* helper = TextureHelper::InstanceIfExist()) helper->UnloadTexture(texture.Get());
        texture = nullptr;
    }
    if (state == TextureState::Loading) StopLoading();
    state = TextureState::NotLoaded;
}
