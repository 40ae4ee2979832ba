/*
 * Turns a stored asset path into a short name, a loaded asset or a fresh copy. GetInstance goes
 * through GetAsset, which loads on first need and keeps the handle for later calls.
 */
#include "artworks/AssetLink.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace {

constexpr const char* kResourcesFolder = "Resources/";

// The path without its extension (a dot after the last '/').
std::string WithoutExtension(const std::string& path) {
    // A dot in a folder name does not count: "a.b/c" stays whole.
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

} // namespace

AssetLink::AssetLink(std::string fullPath, std::string guid) : _fullPath(std::move(fullPath)), _guid(std::move(guid)) {}

const std::string& AssetLink::Name() const {
    if (!_name) {
        const auto slash = _fullPath.find_last_of('/');
        const std::string file = slash == std::string::npos ? _fullPath : _fullPath.substr(slash + 1);
        _name = WithoutExtension(file);
    }
    return *_name;
}

Engine::Object* AssetLink::GetAsset() {
    // A failed load leaves the handle null, so the next call tries again.
    if (Engine::Object* loaded = _asset.Get()) return loaded;
    const auto at = _fullPath.find(kResourcesFolder);
    if (at == std::string::npos) return nullptr;
    // "Assets/Resources/FX/FX_Glow.prefab" is loaded as "FX/FX_Glow".
    const std::string path = WithoutExtension(_fullPath.substr(at + std::char_traits<char>::length(kResourcesFolder)));
    if (path.empty()) return nullptr;
    _asset = Engine::Resources::Load(path);
    return _asset.Get();
}

Engine::Object* AssetLink::GetInstance() {
    // Anything but a template gives null here, even if it loaded.
    auto* prefab = dynamic_cast<Engine::Template*>(GetAsset());
    return prefab ? Engine::GameObject::Instantiate(prefab) : nullptr;
}
