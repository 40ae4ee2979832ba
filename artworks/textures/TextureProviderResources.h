// The provider of a texture from the resources, loaded at once or through an asynchronous
// resource load awaited by a routine.
#pragma once

#include "artworks/textures/TextureProvider.h"
#include "engine/routines/Routine.h"

// A texture at a resource path.
class TextureProviderResources : public TextureProvider {
public:
    using TextureProvider::TextureProvider;
    ~TextureProviderResources() override;

    // Stops a running asynchronous load first; a loaded provider answers its texture as it
    // is; else loads the resource now (null when it is missing or not a texture) and becomes
    // Loaded. `format` and `mipmaps` do not apply to resources.
    Engine::Texture2D* Load(const std::string& path, Engine::TextureFormat format, bool mipmaps) override;
    void LoadAsync(const std::string& path, Engine::TextureFormat format, bool mipmaps, const Callback& callback) override;
    // Unloads the resource (destroying the texture) when loaded; stops a running load.
    void UnloadTexture() override;
    // While a load runs: stops its routine and drops the callbacks waiting on the path. The
    // provider is idle again (NotLoaded), so a later LoadAsync starts a new load.
    void StopLoading();

private:
    Engine::Coroutine loading;
};
