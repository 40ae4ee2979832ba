// Assets by resource path ("Prefabs/worldCamera", "Settings/SphereSettings",
// "Audio/SFX/ui_button"): object templates, assets registered by code, and files under the
// resource roots, each loaded once and kept until unused.
//
// Sources, asked in this order:
//   1. assets registered by code (Register)
//   2. object templates (Template::Find)
//   3. files under the roots, path plus extension:
//        .json  settings asset (when its "$type" names a registered class, or the caller
//               asks for a settings class) or else a text asset
//        .txt .bytes .csv .xml  text assets
//        .png .jpg .jpeg  textures          .wav  audio clips
//        .mesh  meshes (MeshAssetFormat.h)
//      Extensions match in any letter case. When several files share a path, the first
//      that can yield the requested type wins, in the order listed above.
//
// Roots: the source tree's assets/Resources first, then every AddRoot folder in the order
// added. An earlier root wins over a later one for the same path and kind; AddRoot with
// RootOrder::First puts a folder ahead of all others. A path whose file is missing or of
// another kind in an earlier root is looked for in the later ones.
//
// Ownership: loaded assets belong to the runtime; the cache only remembers them and holds
// no reference, so UnloadUnusedAssets frees every loaded asset that nothing else refers
// to, and the next Load reads the file again. Registrations do hold a reference: a
// code-made asset cannot be read back, so it lives until unregistered.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ResourceType.h"
#include "engine/runtime/AsyncOperation.h"

namespace Engine {

// Where AddRoot puts a folder in the search order.
enum class RootOrder { Last, First };

// A resource load that reports completion on a later frame, as routines expect of it.
// It holds a handle to the asset, so the asset stays while the request is kept.
class ResourceRequest {
public:
    ResourceRequest() = default;
    ResourceRequest(AsyncOperation operation, Object* asset);

    const AsyncOperation& Operation() const { return _operation; }
    operator AsyncOperation() const { return _operation; }
    bool IsDone() const { return _operation.IsDone(); }
    // The loaded asset (null when there was none); readable at once, complete or not.
    Object* Asset() const { return _asset.Get(); }
    template <class T>
    T* Asset() const {
        return dynamic_cast<T*>(_asset.Get());
    }

private:
    AsyncOperation _operation;
    Ref<Object> _asset;
};

// Static facade over the resource roots and the asset cache.
class Resources {
public:
    // The asset at `path` that is a T, or null. Paths use '/', have no extension and no
    // "." or ".." segments; a bad path gives null with an error. Throws std::logic_error
    // when a file must be loaded and no runtime exists.
    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(Load(path, ResourceTypeOf<T>()));
    }
    // Any asset at `path` (first source in the documented order).
    static Object* Load(const std::string& path);
    static Object* Load(const std::string& path, const ResourceType& type);

    // Every T under `folder` and its subfolders ("" for everything), ordered by path.
    // Object templates are not listed: the runtime offers no way to walk them.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (Object* object : LoadAll(folder, ResourceTypeOf<T>())) out.push_back(static_cast<T*>(object));
        return out;
    }
    static std::vector<Object*> LoadAll(const std::string& folder, const ResourceType& type);

    // Loads at once and completes the request on the next frame (at once without a runtime).
    template <class T>
    static ResourceRequest LoadAsync(const std::string& path) {
        return LoadAsync(path, ResourceTypeOf<T>());
    }
    static ResourceRequest LoadAsync(const std::string& path, const ResourceType& type);

    // Makes `object` the asset at `path`, replacing an earlier registration there; null
    // removes the registration. Keeps a handle, so the object survives UnloadUnusedAssets
    // while registered. False with an error for a bad path.
    static bool Register(const std::string& path, Object* object);

    // Frees, through the runtime, every asset no handle refers to, and forgets them.
    static AsyncOperation UnloadUnusedAssets();
    // Destroys one asset at once and forgets it; handles to it read null. Scene objects,
    // components and templates are refused with an error. Null is ignored.
    static void UnloadAsset(Object* asset);

    // Search roots. Adding a folder already present does nothing; the folder need not
    // exist yet. RemoveRoot answers whether the folder was a root.
    static void AddRoot(const std::string& folder, RootOrder order = RootOrder::Last);
    static bool RemoveRoot(const std::string& folder);
    static std::vector<std::string> Roots();
    // The source tree's assets/Resources.
    static std::string DefaultRoot();
};

} // namespace Engine
