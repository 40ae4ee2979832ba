// The provider of a texture read from a local picture file through TextureHelper.
#pragma once

#include <string>

#include "artworks/textures/TextureProvider.h"

// A texture from a file of the streaming assets or the data folder.
class TextureProviderStream : public TextureProvider {
public:
    using TextureProvider::TextureProvider;
    ~TextureProviderStream() override;

    // Stops a running load first; a loaded provider with a live texture answers it; else the
    // file is read now and the provider becomes Loaded (also when that gives null).
    Engine::Texture2D* Load(const std::string& path, Engine::TextureFormat format, bool mipmaps) override;
    // TextureHelper answers at once, so a load started here is over when this returns.
    void LoadAsync(const std::string& path, Engine::TextureFormat format, bool mipmaps, const Callback& callback) override;
    // Gives the texture back to TextureHelper when loaded; stops a running load.
    void UnloadTexture() override;
    // While a load runs: cancels it with TextureHelper and drops the waiting callbacks; the
    // provider is idle again (NotLoaded).
    void StopLoading();

private:
    std::string loadingKey;
};
