// The protocol of a loadable asset reference: load it at once or over frames, ask whether it
// is loaded, and unload it.
#pragma once

#include <functional>

// Base of loadable asset references (AssetLink, AssetStreaming).
class Asset {
public:
    virtual ~Asset() = default;

    // Unloads.
    virtual void Dispose() { Unload(); }
    virtual bool IsLoaded() const = 0;
    // Loads at once.
    virtual void Load() = 0;
    // Loads over frames and then calls `callback` (a null callback is not called).
    virtual void LoadAsync(std::function<void()> callback) = 0;
    virtual void Unload() = 0;
    // The very same object: references are shared, never copied.
    virtual Asset* Copy() { return this; }
};
