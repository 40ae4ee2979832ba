// Reads a local picture file (streaming assets, the data folder) into a texture with its
// colours premultiplied by alpha, for the stream texture provider and the loading pictures.
// Loads finish inside the call: there is no native loader on this platform.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

// The hidden manager that decodes pictures into textures.
class TextureHelper : public SingletonSceneComponent<TextureHelper> {
public:
    using Callback = Engine::Delegate<void(Engine::Texture2D*)>;

    // The pixel formats of the native loader.
    enum class Format : int { Format_RGBA32 = 0, Format_RGB16 = 8, Format_A8 = 16 };

    // One load handed to the native loader.
    struct AsyncRequest {
        Callback callback;
        bool doMipMaps = false;
        Engine::TextureFormat textureFormat = Engine::TextureFormat::RGBA32;
        std::string path;
    };
    // The native loader's answer.
    struct AsyncResult {
        std::int64_t texturePtr = 0;
        int width = 0;
        int height = 0;
        std::string loadKey;
    };

    // The live helper; else the registered one; else a new object "TextureHelper" kept
    // across scene loads. Null only once the run's last helper is gone.
    static TextureHelper* Instance();

    // RGB565 gives Format_RGB16, Alpha8 Format_A8, every other format Format_RGBA32.
    static Format TextureFormatToInternal(Engine::TextureFormat format);

    // The picture at `imagePath` (a local file, "file://" allowed, confined to the
    // streaming-assets and data folders) decoded into a new texture, which takes the
    // picture's size and decoded format; loads asked as RGBA32 or ARGB32 get their colours
    // multiplied by alpha. Wrap mode clamp. Null, with the error logged in
    // development builds, when the file cannot be read or decoded.
    Engine::Texture2D* LoadImageToTexture(const std::string& imagePath, bool doMipMaps, Engine::TextureFormat curFormat);
    // Answers `callback` at once with LoadImageToTexture and returns the empty load key.
    std::string LoadImageToTextureAsync(const std::string& imagePath, const Callback& callback, bool doMipMaps,
                                        Engine::TextureFormat curFormat);
    void CancelLoadAsync(const std::string& loadKey) { requests.erase(loadKey); }
    // Destroys a texture this helper made (null is ignored).
    void UnloadTexture(Engine::Texture2D* texture);

    // The native loader's answer as JSON ("texturePtr", "width", "height", "loadKey"). A
    // known key with a pointer other than 0 answers its request with no texture: a pointer
    // from a message is never turned into a texture. The request stays listed. Malformed
    // text is ignored with a warning.
    void Native_AsyncLoadCallback(const std::string& JSON_loadResult);

    // For the native loader's bookkeeping (and tests): the loads it was handed.
    std::map<std::string, AsyncRequest>& Requests() { return requests; }

private:
    std::map<std::string, AsyncRequest> requests;
};
