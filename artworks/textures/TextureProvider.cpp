/*
 * Shared start and end of the subclasses' asynchronous loads, with `state` deciding between
 * answering, waiting and starting.
 */
#include "artworks/textures/TextureProvider.h"

bool TextureProvider::AnswerOrJoinRunningLoad(const std::string& path, const Callback& callback) {
    switch (state) {
    case TextureState::Loaded:
        if (callback) callback(texture.Get());
        return true;
    case TextureState::Loading:
        callbacks.AddCallback(path, callback);
        return true;
    case TextureState::NotLoaded:
        break;
    }
    return false;
}

void TextureProvider::FinishAsync(const std::string& path, Engine::Texture2D* loaded) {
    texture = loaded;
    // Set before the callbacks run, so one that asks again is answered at once.
    state = TextureState::Loaded;
    if (!callbacks.Call(path, texture.Get())) UnloadTexture();
}
