/*
 * Keeps texture providers in a map keyed by path and forwards loads, unloads and progress queries
 * to them. A load first finds or creates the provider, then passes it the same path; an unload
 * empties the provider but leaves it in the map for the next load. The platform name lives in the
 * same state and is used to rewrite paths.
 */
#include "artworks/textures/TextureCache.h"

#include <map>
#include <memory>

#include "artworks/textures/TextureProviderResources.h"
#include "artworks/textures/TextureProviderStream.h"
#include "artworks/textures/TextureProviderWWW.h"
#include "engine/runtime/ServiceState.h"

namespace {

struct CacheState {
    std::map<std::string, std::unique_ptr<TextureProvider>> providers;
    std::string platform;
};

CacheState& State() { return Engine::ServiceState<CacheState>(); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so replacing "2x" by "2x" ends instead of
    // finding its own output again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

TextureProvider* TextureCache::GetProviderForPath(const std::string& path, TextureDataSource source) {
    auto& providers = State().providers;
    // A stored provider wins whatever `source` says: the source counts only on the first request
    // for a path.
    if (const auto it = providers.find(path); it != providers.end()) return it->second.get();
    std::unique_ptr<TextureProvider> provider;
    switch (source) {
    case TextureDataSource::StreamingAssets: provider = std::make_unique<TextureProviderStream>(path); break;
    case TextureDataSource::Resources: provider = std::make_unique<TextureProviderResources>(path); break;
    case TextureDataSource::WWW: provider = std::make_unique<TextureProviderWWW>(path); break;
    }
    // A `source` outside the three enumerators matches no case, so nothing is stored for the path.
    if (!provider) return nullptr;
    return providers.emplace(path, std::move(provider)).first->second.get();
}

Engine::Texture2D* TextureCache::LoadTexture(const std::string& path, TextureDataSource source,
                                             Engine::TextureFormat format, bool mipmaps) {
    TextureProvider* provider = GetProviderForPath(path, source);
    return provider ? provider->Load(path, format, mipmaps) : nullptr;
}

void TextureCache::LoadTextureAsync(const std::string& path, TextureDataSource source, Engine::TextureFormat format,
                                    bool mipmaps, const TextureProvider::Callback& action) {
    if (TextureProvider* provider = GetProviderForPath(path, source)) provider->LoadAsync(path, format, mipmaps, action);
}

void TextureCache::UnloadTexture(const std::string& path) {
    auto& providers = State().providers;
    if (const auto it = providers.find(path); it != providers.end()) it->second->UnloadTexture();
}

void TextureCache::UnloadTexture(Engine::Texture2D* texture) {
    // A provider without a texture also reports null, so a null argument would otherwise match the
    // first empty one.
    if (!texture) return;
    for (auto& [path, provider] : State().providers) {
        if (provider->Texture() == texture) {
            provider->UnloadTexture();
            return;
        }
    }
}

bool TextureCache::HasIncompleteDownloads() {
    for (const auto& [path, provider] : State().providers)
        if (provider->InProgress()) return true;
    return false;
}

const std::string& TextureCache::CurrentPlatform() { return State().platform; }
void TextureCache::SetCurrentPlatform(std::string name) { State().platform = std::move(name); }

std::string TextureCache::PlatformPath(const std::string& path) {
    const std::string& platform = State().platform;
    if (platform.empty()) return path;
    std::string result = path;
    // With the platform "hd", "ui2x/icon4x" becomes "uihd/icon4x" and then "uihd/iconhd".
    ReplaceAll(result, "2x", platform);
    ReplaceAll(result, "4x", platform);
    return result;
}
