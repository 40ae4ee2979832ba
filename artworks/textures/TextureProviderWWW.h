// The provider of a texture downloaded over https by the engine's web request; it cannot
// load at once. Anything but an https URL is refused before a request is made.
#pragma once

#include <memory>
#include <string>

#include "artworks/textures/TextureProvider.h"
#include "engine/routines/Routine.h"

namespace Engine {
class WebRequest;
}

// A texture at an https URL.
class TextureProviderWWW : public TextureProvider {
public:
    using TextureProvider::TextureProvider;
    ~TextureProviderWWW() override;

    // The texture when loaded; else null with an error in development builds.
    Engine::Texture2D* Load(const std::string& path, Engine::TextureFormat format, bool mipmaps) override;
    // Downloads over frames and answers every waiting callback; a failed or refused download
    // is logged and answers null.
    void LoadAsync(const std::string& path, Engine::TextureFormat format, bool mipmaps, const Callback& callback) override;
    // Destroys the downloaded texture when loaded; stops a running download.
    void UnloadTexture() override;
    // While a download runs: aborts it and drops the waiting callbacks; the provider is idle
    // again (NotLoaded), so a later LoadAsync downloads anew.
    void StopLoading();

private:
    Engine::Routine Download(std::string path, bool mipmaps);

    Engine::Coroutine loading;
    std::shared_ptr<Engine::WebRequest> request;
};
