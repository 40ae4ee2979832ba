/*
 * Keeps the atlas system's shared objects in maps keyed by strings: materials by the caller's hash
 * key, remapped meshes by source mesh and atlas rectangles, collections by platform path. A lookup
 * returns the live entry or makes and stores a new one, so equal requests share one object.
 * Materials are also listed under the collections they show, which lets the load and unload calls
 * set or clear their textures. Renderers marked as modified gather in a list that LateUpdate
 * flushes, and OnDestroy destroys the copies made here, sparing the meshes if told to.
 */
#include "artworks/atlas/tmManager.h"

#include <algorithm>

#include "artworks/atlas/tmResourceCollectionLink.h"
#include "artworks/atlas/tmTextureRender.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace {

// The extension of the file name in `path` (with its dot), or empty.
std::string::size_type ExtensionAt(const std::string& path, std::string::size_type nameStart) {
    // Answers a position, not the text: path.size() when the file name has no dot, so a substr
    // from there is empty. In "a.b/tex" the dot lies before the name and does not count.
    const auto dot = path.find_last_of('.');
    return dot == std::string::npos || dot < nameStart ? path.size() : dot;
}

// The loop goes on after a match, so stacked postfixes can go in one call, depending on the
// settings' order: with "_a" listed before "_b", "tex_b_a" becomes "tex", but with "_b" first only
// "_a" is removed.
std::string WithoutPlatformPostfix(std::string stem) {
    for (const tmPlatform& platform : tmSettings::Instance()->texturePlatforms) {
        const std::string& postfix = platform.postfix;
        if (!postfix.empty() && stem.size() >= postfix.size() &&
            stem.compare(stem.size() - postfix.size(), postfix.size(), postfix) == 0)
            stem.erase(stem.size() - postfix.size());
    }
    return stem;
}

std::string RectKey(const Engine::Rect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height);
}

// Lists a material once per collection, however often it is registered.
void RegisterMaterial(std::map<const tmTextureCollectionPlatform*, std::vector<Engine::Ref<Engine::Material>>>& map,
                const tmTextureCollectionPlatform* collection, Engine::Material* material) {
    auto& list = map[collection];
    if (std::find(list.begin(), list.end(), Engine::Ref<Engine::Material>(material)) == list.end()) list.push_back(material);
}

} // namespace

namespace {
// The streaming-assets folder set for the current runtime.
struct DirectorySlot {
    std::string directory;
};
} // namespace

std::string& tmManager::stramingAssetsDirectory() { return Engine::ServiceState<DirectorySlot>().directory; }

bool tmManager::GetSharedMaterial(Engine::Material* original, tmTextureCollectionPlatform* mainCollection,
                                  tmTextureCollectionPlatform* lightmapCollection, const std::string& hashKey,
                                  Engine::Material*& copy) {
    // A known key wins without a look at the other arguments, so the key must tell apart
    // everything that makes materials differ: source, both collections and placement. An entry
    // whose material was destroyed counts as unknown and is replaced below.
    if (const auto it = materialMap.find(hashKey); it != materialMap.end() && it->second) {
        copy = it->second.Get();
        return false;
    }
    copy = nullptr;
    if (!original) return false;
    copy = Engine::Material::Copy(*original);
    materialMap[hashKey] = copy;
    // The copy takes the atlas as it is now; being registered is what lets
    // TextureLoadedForCollection hand it a later one.
    if (mainCollection) {
        copy->SetMainTexture(mainCollection->Atlas());
        RegisterMaterial(mainTextureMap, mainCollection, copy);
    }
    if (lightmapCollection) {
        copy->SetLightmapTexture(lightmapCollection->Atlas());
        RegisterMaterial(lightmapMap, lightmapCollection, copy);
    }
    hasNew = true;
    return true;
}

void tmManager::TextureLoadedForCollection(tmTextureCollectionPlatform* collection) {
    if (!collection) return;
    // Indexing adds an empty list for a collection without materials, so the loop then does
    // nothing.
    for (const auto& material : mainTextureMap[collection])
        if (material) material->SetMainTexture(collection->Atlas());
    for (const auto& material : lightmapMap[collection])
        if (material) material->SetLightmapTexture(collection->Atlas());
}

void tmManager::TextureWillUnloadForCollection(tmTextureCollectionPlatform* collection) {
    if (!collection) return;
    // Only the textures are cleared. The materials stay registered, so the next load of the
    // collection gives them its atlas again.
    for (const auto& material : mainTextureMap[collection])
        if (material) material->SetMainTexture(nullptr);
    for (const auto& material : lightmapMap[collection])
        if (material) material->SetLightmapTexture(nullptr);
}

// ---------------------------------------------------------------------------
// Collections by platform
// ---------------------------------------------------------------------------

std::string tmManager::PlatformPath(const std::string& name, const tmPlatform& platform) {
    // With the postfixes "_a" and "_b" known, "ui/icons_a.png" on the platform "_b" becomes
    // "ui/icons_b.png". A name without a folder still gets the slash: "icons" gives "/icons_b",
    // the same key as "/icons".
    const auto slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto extension = ExtensionAt(name, nameStart);
    const std::string stem = WithoutPlatformPostfix(name.substr(nameStart, extension - nameStart));
    return folder + "/" + stem + platform.postfix + name.substr(extension);
}

std::string tmManager::PlatformlessPath(const std::string& path) {
    // Keeps the folder part exactly as given, so unlike PlatformPath it adds no slash to a bare
    // name.
    const auto slash = path.find_last_of('/');
    const auto nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto extension = ExtensionAt(path, nameStart);
    return path.substr(0, nameStart) + WithoutPlatformPostfix(path.substr(nameStart, extension - nameStart)) +
           path.substr(extension);
}

tmTextureCollectionPlatform* tmManager::GetMainTexPlatformCollection(const std::string& guid) {
    if (guid.empty()) return nullptr;
    const tmSettings* settings = tmSettings::Instance();
    if (tmTextureCollectionPlatform* found = GetPlatformCollection(guid, settings->currentPlatform)) return found;
    // Stops at the first hit, because each successful lookup may instantiate a template; the order
    // of the settings' list decides which platform stands in.
    for (const tmPlatform& platform : settings->texturePlatforms)
        if (tmTextureCollectionPlatform* found = GetPlatformCollection(guid, platform)) return found;
    return nullptr;
}

tmTextureCollectionPlatform* tmManager::GetPlatformCollection(const std::string& guid, const tmPlatform& platform) {
    const std::string path = PlatformPath(guid, platform);
    // The path has any known postfix replaced, so a guid that already carries one platform's
    // postfix still finds the collection of the platform asked for. A destroyed collection is
    // loaded again.
    if (const auto it = collectionMap.find(path); it != collectionMap.end() && it->second) return it->second.Get();
    const std::string link = std::string(tmSettings::ResourceFolder) + tmSettings::ResourceLinkPrefix + path;
    const Engine::Template* source = nullptr;
    if (const auto* linked = Engine::Resources::Load<tmResourceCollectionLink>(link)) {
        source = linked->collection.Get();
        // A link that exists but names nothing ends the search; the template is tried only when
        // there is no link at all.
        if (!source) {
            Engine::Debug::LogWarning("tmManager: the resource link " + link + " names no collection");
            return nullptr;
        }
    } else {
        source = Engine::Resources::Load<Engine::Template>(link);
    }
    if (!source) return nullptr;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(source, GetTransform());
    auto* collection = copy ? copy->GetComponent<tmTextureCollectionPlatform>() : nullptr;
    // Nothing is stored on this path, so a later request tries the load again.
    if (!collection) {
        Engine::Debug::LogWarning("tmManager: the resource link " + link + " holds no collection");
        Engine::Object::Destroy(copy);
        return nullptr;
    }
    // Later requests for this path get this same instance instead of another copy.
    collectionMap[path] = collection;
    return collection;
}

void tmManager::RegisterCollection(const std::string& guid, const tmPlatform& platform,
                                   tmTextureCollectionPlatform* collection) {
    // Replaces an earlier entry without destroying its collection. Once registered, a live
    // collection is found before any resource is looked up.
    collectionMap[PlatformPath(guid, platform)] = collection;
}

// ---------------------------------------------------------------------------
// Meshes and rebuilding
// ---------------------------------------------------------------------------

void tmManager::RemapUV(std::vector<Engine::Vector2>& uvs, const tmTextureDefenition& definition) {
    // With a rectangle at (0.5, 0.25) sized 0.25 by 0.5, the UV (1, 0.5) becomes (0.75, 0.5).
    // Nothing is clamped: a tiling UV above 1 or below 0 lands outside the rectangle.
    const Engine::Rect rect = definition.AtlasRect();
    for (Engine::Vector2& uv : uvs) uv = Engine::Vector2(rect.x + uv.x * rect.width, rect.y + uv.y * rect.height);
}

Engine::Mesh* tmManager::GetRemappedMesh(Engine::Mesh* mesh, const tmTextureDefenition* mainDefinition,
                                         const tmTextureDefenition* lightmapDefinition) {
    if (!mesh) return nullptr;
    // The rectangles are part of the key, so a texture that moved within its atlas gets a freshly
    // mapped mesh. The bars keep a main definition apart from the same one used for the lightmap.
    const std::string key = std::to_string(mesh->GetInstanceID()) + "|" +
                            (mainDefinition ? mainDefinition->textureGuid + RectKey(mainDefinition->AtlasRect()) : "") +
                            "|" +
                            (lightmapDefinition ? lightmapDefinition->textureGuid + RectKey(lightmapDefinition->AtlasRect()) : "");
    if (const auto it = meshMap.find(key); it != meshMap.end() && it->second) return it->second.Get();
    // The source mesh may be drawn elsewhere, so the UVs are changed on a copy. Mapping the source
    // itself would also map it again at each new request.
    Engine::Mesh* copy = Engine::Mesh::Copy(*mesh);
    if (mainDefinition && !copy->Uv().empty()) {
        std::vector<Engine::Vector2> uvs = copy->Uv();
        RemapUV(uvs, *mainDefinition);
        copy->SetUv(std::move(uvs));
    }
    if (lightmapDefinition && !copy->Uv2().empty()) {
        std::vector<Engine::Vector2> uvs = copy->Uv2();
        RemapUV(uvs, *lightmapDefinition);
        copy->SetUv2(std::move(uvs));
    }
    meshMap[key] = copy;
    return copy;
}

void tmManager::AddModifiedRender(tmTextureRenderBase* renderer) {
    if (!renderer) return;
    // Marking a renderer repeatedly before a flush still costs one rebuild.
    for (const auto& known : modifiedRenders)
        if (known.Get() == renderer) return;
    modifiedRenders.emplace_back(renderer);
}

void tmManager::RemoveModifiedRender(tmTextureRenderBase* renderer) {
    std::erase_if(modifiedRenders, [renderer](const Engine::Ref<tmTextureRenderBase>& known) { return known.Get() == renderer; });
}

void tmManager::Flush() {
    // Rebuilding may mark renderers again; those wait for the next flush.
    flushing.swap(modifiedRenders);
    // Marks made by a Rebuild go into the other list, so they cannot invalidate this loop.
    for (const auto& renderer : flushing)
        if (renderer) renderer->Rebuild();
    // Must be empty before the next swap, or the renderers already rebuilt would return to the
    // modified list.
    flushing.clear();
    hasNew = false;
}

// Marks made during the frame's updates are handled together here.
void tmManager::LateUpdate() { Flush(); }

void tmManager::OnDestroy() {
    // With the flag set the meshes outlive the manager, which merely forgets them; the material
    // copies are destroyed in either case.
    if (!keepImMemoryMeshes)
        for (auto& [key, mesh] : meshMap)
            if (mesh) Engine::Object::Destroy(mesh.Get());
    meshMap.clear();
    for (auto& [key, material] : materialMap)
        if (material) Engine::Object::Destroy(material.Get());
    materialMap.clear();
    SingletonSceneComponent<tmManager>::OnDestroy();
}
