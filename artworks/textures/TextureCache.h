// One texture provider per path, for the whole run: the entry through which the texture
// atlas manager loads and unloads its atlases.
#pragma once

#include <string>

#include "artworks/textures/TextureProvider.h"

// Where a provider reads its picture from.
enum class TextureDataSource : int { WWW = 1, Resources = 2, StreamingAssets = 3 };

// Static cache of the providers by path.
class TextureCache {
public:
    TextureCache() = delete;

    // The provider stored for `path`; when there is none, a new one for `source`.
    static TextureProvider* GetProviderForPath(const std::string& path, TextureDataSource source);
    static Engine::Texture2D* LoadTexture(const std::string& path, TextureDataSource source,
                                          Engine::TextureFormat format, bool mipmaps);
    static void LoadTextureAsync(const std::string& path, TextureDataSource source, Engine::TextureFormat format,
                                 bool mipmaps, const TextureProvider::Callback& action);
    // The stored provider's unload, when there is one.
    static void UnloadTexture(const std::string& path);
    // The unload of the first provider showing `texture` (null is ignored).
    static void UnloadTexture(Engine::Texture2D* texture);
    // Whether any provider is loading.
    static bool HasIncompleteDownloads();

    // `path` with "2x", then "4x", replaced by the current sprite platform's name; unchanged
    // while no platform is named.
    static std::string PlatformPath(const std::string& path);
    static const std::string& CurrentPlatform();
    static void SetCurrentPlatform(std::string name);
};
