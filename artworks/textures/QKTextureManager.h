// The plugin set's native texture loader, kept for the texture manager's external-loader
// door. This platform loads no texture through it and never registers it; its callbacks
// are stored and passed on all the same.
#pragma once

#include <cstdint>
#include <string>

#include "artworks/textures/ITextureLoader.h"

// Static; main thread only.
class QKTextureManager {
public:
    QKTextureManager() = delete;

    // The start-up hook: nothing on this platform (the loader is not registered).
    static void RuntimeInitialize();

    // The loader; its callbacks are kept per runtime, shared by every loader object.
    class QKTextureLoader : public ITextureLoader {
    public:
        // Stores the two callbacks.
        void Init(Callback callbackLoad, Callback callbackFail) override;
        // No image is known: exist false, size 0 by 0.
        TextureInfo GetInfo(const std::string& imagePath) override;
        // 0: no texture.
        std::intptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) override;
        std::intptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) override;
        // Nothing.
        void ReleaseTexture(std::intptr_t texturePointer) override;
        // Clears the two callbacks.
        void Deinit() override;

        // The Java side's answers: the stored load (fail) callback with the two values, when set.
        static void OnTextureLoad(std::intptr_t textureID, std::intptr_t newTexturePointer);
        static void OnTextureFail(std::intptr_t textureID, std::intptr_t newTexturePointer);
    };
};
