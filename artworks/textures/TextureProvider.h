// The texture providers: one object per image path that loads its texture once, at once or
// over frames, remembers its state, answers every callback waiting for it and unloads it
// again. The sources (resources, streaming assets, downloads) are the subclasses.
#pragma once

#include <string>

#include "artworks/catalogue/CallbackCache.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

// Where a provider stands.
enum class TextureState : int { NotLoaded = 0, Loading = 1, Loaded = 2 };

// The base of the providers.
class TextureProvider {
public:
    using Callback = CallbackCache<Engine::Texture2D*>::Callback;

    explicit TextureProvider(std::string path) : url(std::move(path)) {}
    virtual ~TextureProvider() = default;
    TextureProvider(const TextureProvider&) = delete;
    TextureProvider& operator=(const TextureProvider&) = delete;

    Engine::Texture2D* Texture() const { return texture.Get(); }
    bool IsLoaded() const { return state == TextureState::Loaded; }
    bool InProgress() const { return state == TextureState::Loading; }
    TextureState State() const { return state; }
    const std::string& Url() const { return url; }

    // Loads at once and answers the texture (null when there is none).
    virtual Engine::Texture2D* Load(const std::string& path, Engine::TextureFormat format, bool mipmaps) = 0;
    // Answers `callback` with the texture: at once when loaded, else when the load ends.
    // A call while a load runs joins the callbacks that wait for it.
    virtual void LoadAsync(const std::string& path, Engine::TextureFormat format, bool mipmaps,
                           const Callback& callback) = 0;
    virtual void UnloadTexture() = 0;

protected:
    // The start of an asynchronous load: answers at once when the texture is loaded, or adds
    // the callback to the waiting ones while a load runs; true when either was the case, so
    // the caller starts no load of its own.
    bool AnswerOrJoinRunningLoad(const std::string& path, const Callback& callback);

    // The end of an asynchronous load of `path`: keeps `loaded`, becomes Loaded and answers
    // the waiting callbacks; when none waits any more, unloads again at once.
    void FinishAsync(const std::string& path, Engine::Texture2D* loaded);

    std::string url;
    Engine::Ref<Engine::Texture2D> texture;
    TextureState state = TextureState::NotLoaded;
    CallbackCache<Engine::Texture2D*> callbacks;
};
