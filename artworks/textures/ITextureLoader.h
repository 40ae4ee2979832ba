// The interface of a native texture loader that TextureManager may hand its loads to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A loader of textures outside the engine; its asynchronous answers may come on its own thread.
class ITextureLoader {
public:
    // Called with the texture's id and the new native texture pointer.
    using Callback = std::function<void(std::intptr_t textureId, std::intptr_t newTexturePointer)>;

    // Whether an image exists, and its size.
    struct TextureInfo {
        bool exist = false;
        int width = 0;
        int height = 0;
    };

    virtual ~ITextureLoader() = default;
    virtual void Init(Callback callbackLoad, Callback callbackFail) = 0;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    // A native texture pointer, 0 on failure.
    virtual std::intptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    // The pointer that names the started load (0 on failure); the pixels arrive through the
    // load callback.
    virtual std::intptr_t LoadTextureAsync(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(std::intptr_t texturePointer) = 0;
    // Stops the loader and drops its callbacks.
    virtual void Deinit() = 0;
};
