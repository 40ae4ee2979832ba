/*
 * Stores a loaded texture, passes it to the callbacks and unloads it if Call answers false.
 */
#include "artworks/TextureProvider.h"

void TextureProvider::FinishAsync(const std::string& path, Engine::Texture2D* loaded) {
    texture = loaded;
    state = TextureState::Loaded;
    if (!callbacks.Call(path, texture.Get())) UnloadTexture();
}
