/*
 * Turns a path or GUID into loadable paths, loads by the matching route and hands out the result.
 * Derived paths are worked out on first use and kept, and whichever is non-empty picks the route:
 * a resource fills _loadedAsset, a streaming asset fills _loadedWWW. The getters load first when
 * nothing is loaded, then read the slot they need. Unload clears both slots and advances
 * _generation, which pending loads compare before they store a result.
 */
#include "artworks/catalogue/AssetLink.h"

#include "artworks/catalogue/AsyncOperationExtension.h"
#include "artworks/catalogue/GUIDMapper.h"
#include "common/helpers/CustomDebug.h"
#include "common/helpers/PathUtils.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace {

// The text after the first occurrence of `folder`, or none.
std::optional<std::string> After(const std::string& path, const char* folder) {
    const auto at = path.find(folder);
    if (at == std::string::npos) return std::nullopt;
    // For "Assets/Resources/FX/FX_Glow.prefab" and "Resources/" the match is at 7 and the folder
    // is 10 long, so the text from 17 on is returned: "FX/FX_Glow.prefab".
    return path.substr(at + std::char_traits<char>::length(folder));
}

} // namespace

AssetLink::AssetLink(std::string fullPath, std::string guid) : _assetGUID(std::move(guid)) {
    // An empty path leaves _fullPath unset rather than set to "", because FullPath asks the GUID
    // map only while it is unset.
    if (!fullPath.empty()) _fullPath = std::move(fullPath);
}

AssetLink::~AssetLink() = default;

const std::string& AssetLink::FullPath() const {
    if (!_fullPath) _fullPath = GUIDMapper::GUIDToAssetPath(_assetGUID);
    return *_fullPath;
}

const std::string& AssetLink::Name() const {
    if (!_name) {
        const std::string withoutExtension = PathUtils::RemovePathExtension(FullPath());
        const auto slash = withoutExtension.find_last_of('/');
        _name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
    }
    return *_name;
}

std::string AssetLink::ResourcePathOf(const std::string& fullPath) {
    const auto after = After(fullPath, RESOURCE_FOLDER);
    if (!after) return {};
    const std::string path = PathUtils::RemovePathExtension(*after);
    // Resource paths are relative to the resource roots; the confinement check only needs a root.
    return GUIDMapper::ConfineUnder("", path) ? path : std::string();
}

std::string AssetLink::StreamingAssetPathOf(const std::string& fullPath, const std::string& streamingRoot) {
    const auto after = After(fullPath, STREAMING_ASSETS_FOLDER);
    if (!after) return {};
    // The extension stays on, unlike in ResourcePathOf, since this path names a real file to read.
    return GUIDMapper::ConfineUnder(streamingRoot, *after).value_or(std::string());
}

const std::string& AssetLink::ResourcePath() const {
    if (!_resourcePath) _resourcePath = ResourcePathOf(FullPath());
    return *_resourcePath;
}

const std::string& AssetLink::StreamingAssetPath() const {
    if (!_streamingAssetPath) {
        const auto after = After(FullPath(), STREAMING_ASSETS_FOLDER);
        _streamingAssetPath = after ? StreamingAssetPathOf(FullPath(), Engine::Application::StreamingAssetsPath())
                                    : std::string();
        // A path without the folder is simply not a streaming asset and stays silent; only one
        // that names the folder and is then refused gets logged. The empty result is kept, so the
        // message appears once per link.
        if (after && _streamingAssetPath->empty())
            CustomDebug::LogError("AssetLink Error path leaves the streaming assets : " + FullPath());
    }
    return *_streamingAssetPath;
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() const {
    if (!_cachedWWWStreamingAssetPath) {
        const std::string& path = StreamingAssetPath();
        _cachedWWWStreamingAssetPath =
            path.empty() ? std::string() : PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(path));
    }
    return *_cachedWWWStreamingAssetPath;
}

// Both load routes empty the other slot before filling their own, so at most one of the two is
// set.
bool AssetLink::IsLoaded() const { return _loadedAsset.Get() != nullptr || _loadedWWW != nullptr; }

void AssetLink::Load() {
    if (IsLoaded()) return;
    // The resource route is asked first, so it wins for a path that would satisfy both tests.
    if (IsResource()) {
        _loadedWWW.reset();
        _loadedAsset = Engine::Resources::Load(ResourcePath());
    } else if (IsStreamingAsset()) {
        _loadedAsset = nullptr;
        auto request = Engine::FileRequest::ReadNow(StreamingAssetPath());
        // The request stays local until it is known to have succeeded; after a failure IsLoaded
        // remains false and the next getter call tries again.
        if (!request->Error().empty()) {
            CustomDebug::LogError("AssetLink Error WWW :: " + request->Error());
            return;
        }
        _loadedWWW = std::move(request);
    }
}

void AssetLink::LoadAsync(std::function<void()> callback) {
    if (IsLoaded()) return;
    // The completion may run after the link is destroyed, so it holds only a weak reference to the
    // counter. An expired reference means `this` must not be touched; a changed number means an
    // Unload came in between, for example started at 0 and now 1.
    const std::weak_ptr<int> generation = _generation;
    const int started = *_generation;
    // The result is kept only while the link lives and was not unloaded since the load
    // began; the callback runs while the link lives.
    auto current = [generation, started] {
        const auto alive = generation.lock();
        return alive && *alive == started;
    };
    auto alive = [generation] { return !generation.expired(); };
    if (IsResource()) {
        _loadedWWW.reset();
        Engine::ResourceRequest request = Engine::Resources::LoadAsync(ResourcePath(), Engine::ResourceTypeOf<Engine::Object>());
        AsyncOperationExtension::StartCoroutine(request.Operation(), [this, request, current, alive, callback] {
            if (current()) _loadedAsset = request.Asset();
            // Being alive is enough here: after an Unload the waiting caller is still told that
            // the load ended. The test also protects the callbacks of the Get...Async methods,
            // which use `this` themselves.
            if (alive() && callback) callback();
        });
    } else if (IsStreamingAsset()) {
        _loadedAsset = nullptr;
        auto request = Engine::FileRequest::Read(StreamingAssetPath());
        // Held from the start of the read, so IsLoaded is already true while it runs and Unload
        // can drop it.
        _loadedWWW = request;
        AsyncOperationExtension::StartCoroutine(request->Operation(), [this, request, current, alive, callback] {
            if (current() && !request->Error().empty()) {
                CustomDebug::LogError("AssetLink Error WWW :: " + request->Error());
                // The failed request is dropped before the callback runs, so the getters' IsLoaded
                // test then yields null. The comparison makes sure only this load's own request is
                // released.
                if (_loadedWWW == request) _loadedWWW.reset();
            }
            if (alive() && callback) callback();
        });
    } else if (callback) {
        // Nothing can load: the caller still hears that the attempt is over.
        callback();
    }
}

void AssetLink::Unload() {
    if (!IsLoaded()) return;
    Engine::Object* asset = _loadedAsset.Get();
    // Object templates are shared definitions, not loaded files: only the link lets go of them.
    if (IsResource() && !dynamic_cast<Engine::Template*>(asset)) Engine::Resources::UnloadAsset(asset);
    _loadedAsset = nullptr;
    _loadedWWW.reset();
    // Invalidates the completions of loads begun earlier, so a late one neither stores its asset
    // nor logs its error.
    ++*_generation;
}

Engine::Object* AssetLink::InstanceOfLoaded() const {
    // The cast gives null for an empty slot and for an asset that is not an object template, so
    // both end in a null instance.
    auto* prefab = dynamic_cast<Engine::Template*>(_loadedAsset.Get());
    return prefab ? Engine::GameObject::Instantiate(prefab) : nullptr;
}

Engine::Object* AssetLink::GetAsset() {
    if (!IsLoaded()) Load();
    // A loaded streaming asset passes the IsLoaded test through _loadedWWW, yet its asset slot is
    // empty, so null comes back.
    return IsLoaded() ? _loadedAsset.Get() : nullptr;
}

Engine::Object* AssetLink::GetInstance() {
    if (!IsLoaded()) Load();
    return IsLoaded() ? InstanceOfLoaded() : nullptr;
}

const Engine::FileRequest* AssetLink::GetWWW() {
    if (!IsLoaded()) Load();
    return IsLoaded() ? _loadedWWW.get() : nullptr;
}

void AssetLink::GetAssetAsync(std::function<void(Engine::Object*)> callback) {
    // Without a receiver no load is started at all.
    if (!callback) return;
    if (IsLoaded()) return callback(_loadedAsset.Get());
    LoadAsync([this, callback] { callback(IsLoaded() ? _loadedAsset.Get() : nullptr); });
}

void AssetLink::GetInstanceAsync(std::function<void(Engine::Object*)> callback) {
    if (!callback) return;
    if (IsLoaded()) return callback(InstanceOfLoaded());
    LoadAsync([this, callback] { callback(IsLoaded() ? InstanceOfLoaded() : nullptr); });
}

void AssetLink::GetWWWAsync(std::function<void(const Engine::FileRequest*)> callback) {
    if (!callback) return;
    if (IsLoaded()) return callback(_loadedWWW.get());
    LoadAsync([this, callback] { callback(IsLoaded() ? _loadedWWW.get() : nullptr); });
}
