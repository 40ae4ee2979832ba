// Loads picture files into textures for the loading pictures and the texture providers:
// internally from local files, or through a registered native loader. Textures handed out
// before their pixels arrived are listed under their native pointer behind a lock, because
// a native loader answers on its own thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "artworks/textures/ITextureLoader.h"
#include "engine/render/Texture2D.h"

// Static loader of textures by path. Needs a runtime; main thread, except the loader's answers.
class TextureManager {
public:
    using TextureInfo = ITextureLoader::TextureInfo;

    TextureManager() = delete;

    // Makes `newLoader` the loader (null is ignored); an active one is stopped first. The
    // next load initialises it.
    static void RegisterLoader(std::shared_ptr<ITextureLoader> newLoader);
    static void Initialize();

    // The picture at `imagePath` (a local file or "file://" path, confined to the
    // streaming-assets and data folders). Never null: a missing or unreadable picture gives
    // a new 4 by 4 black texture.
    static Engine::Texture2D* LoadTexture(const std::string& imagePath, bool doMipMaps);
    // A texture at once, black at the preload size (4 by 4 when that is not positive), whose
    // pixels arrive on a later frame; stays black when the read fails. Never null.
    static Engine::Texture2D* LoadTextureAsync(const std::string& imagePath, bool doMipMaps, int preloadWidth,
                                               int preloadHeight);
    // Stops waiting for the texture's pixels and lets the native loader free its texture;
    // the texture object itself stays.
    static void UnloadTexture(Engine::Texture2D* texture);

    // The native loader's answers; callable from any thread. A texture still waiting under
    // `textureID` is taken off the list and pointed at the new native texture on the main loop.
    static void OnTextureLoad(std::intptr_t textureID, std::intptr_t newTexturePointer);
    static void OnTextureFail(std::intptr_t textureID, std::intptr_t newTexturePointer);

    // Textures still waiting for their pixels (for tests and diagnostics).
    static std::size_t LoadingCount();
    static bool IsExistExternalLoader();

private:
    static Engine::Texture2D* LoadTextureInternal(const std::string& imagePath, bool doMipMaps);
    static Engine::Texture2D* LoadTextureInternalAsync(const std::string& imagePath, bool doMipMaps, int preloadWidth,
                                                       int preloadHeight);
    static Engine::Texture2D* SetupTexture(Engine::Texture2D* text, bool doMipMaps);
};
