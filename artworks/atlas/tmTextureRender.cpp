/*
 * Resolves each renderer's collections, keeps itself registered with them while enabled, and
 * produces the mesh and material it draws with. Setters only record what changed and queue the
 * renderer with the manager, whose flush calls Rebuild; without a manager the rebuild happens at
 * once. Materials are shared through the manager under a text key, so whatever a copy carries must
 * be part of its key. The file also keeps the run-wide count of mesh users.
 */
#include "artworks/atlas/tmTextureRender.h"

#include <charconv>
#include <map>

#include "artworks/atlas/tmBatching.h"
#include "artworks/atlas/tmManager.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"

namespace {

// The users of each retained mesh, by its instance id.
struct MeshRetains {
    // An entry exists only while its count is above zero; the last release erases it.
    std::map<int, std::pair<Engine::Ref<Engine::Mesh>, int>> counts;
};

// Gives the shortest text that reads back as the same float, such as 0.5, so equal placements give
// equal keys. The buffer is not null-terminated, hence the explicit end.
std::string Number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string NameOf(const tmTextureCollectionPlatform* collection) {
    return collection && collection->GetGameObject() ? collection->GetGameObject()->Name() : std::string();
}

// The key of a material's shared instance for a pair of atlases.
std::string CollectionsKey(const Engine::Material& original, const tmTextureCollectionPlatform* mainCollection,
                           const tmTextureCollectionPlatform* lightmapCollection) {
    // A material with instance id 42 and a main collection GUID of "room" gives "mat42room"; a
    // null collection adds nothing.
    std::string key = "mat" + std::to_string(original.GetInstanceID());
    if (mainCollection) key += mainCollection->collectionGuid;
    if (lightmapCollection) key += lightmapCollection->collectionGuid;
    return key;
}

} // namespace

// ---------------------------------------------------------------------------
// tmTextureRenderBase
// ---------------------------------------------------------------------------

Engine::Mesh* tmTextureRenderBase::RenderSharedMesh() const {
    // Looks components up without storing them, as the method is const, so it also works before
    // Awake. A filter without a mesh falls through to the skinned renderer.
    Engine::MeshFilter* filter = meshFilter.Get();
    if (!filter && GetGameObject()) filter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    if (filter && filter->SharedMesh()) return filter->SharedMesh();
    Engine::SkinnedMeshRenderer* skinned = skinnedMeshRenderer.Get();
    if (!skinned && GetGameObject()) skinned = GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    return skinned ? skinned->SharedMesh() : nullptr;
}

tmTextureCollectionPlatform* tmTextureRenderBase::MainTexCollection() {
    // Resolved on first use and then kept, so later calls skip the manager. Without a manager or a
    // GUID the answer stays null.
    if (!mainTexCollection && !mainTexCollectionGUID.empty())
        if (tmManager* manager = tmManager::Instance()) mainTexCollection = manager->GetMainTexPlatformCollection(mainTexCollectionGUID);
    return mainTexCollection.Get();
}

void tmTextureRenderBase::SetMainTexCollection(tmTextureCollectionPlatform* collection) {
    mainTexCollection = collection;
    // A null collection clears only the reference; the GUID stays, so the next MainTexCollection
    // call resolves it again.
    if (collection) mainTexCollectionGUID = tmManager::PlatformlessPath(collection->collectionGuid);
}

tmTextureCollectionPlatform* tmTextureRenderBase::LightmapCollection() {
    if (!lightmapCollection && !lightmapCollectionGUID.empty())
        if (tmManager* manager = tmManager::Instance())
            lightmapCollection = manager->GetMainTexPlatformCollection(lightmapCollectionGUID);
    return lightmapCollection.Get();
}

void tmTextureRenderBase::SetLightmapCollection(tmTextureCollectionPlatform* collection) {
    lightmapCollection = collection;
    if (collection) lightmapCollectionGUID = tmManager::PlatformlessPath(collection->collectionGuid);
}

const tmTextureDefenition* tmTextureRenderBase::MainTextureDefenition() {
    tmTextureCollectionPlatform* collection = MainTexCollection();
    return collection ? collection->GetTextureDefenitionByID(mainTextureID) : nullptr;
}

const tmTextureDefenition* tmTextureRenderBase::LightmapTextureDefenition() {
    tmTextureCollectionPlatform* collection = LightmapCollection();
    return collection ? collection->GetTextureDefenitionByID(lightmapTextureID) : nullptr;
}

void tmTextureRenderBase::SetModifiedFlag(int flag) {
    // Flags add up until a rebuild clears them: a new main texture sets 4 | 2 = 6, and a new mesh
    // after it makes 7.
    modifiedFlag |= flag;
    if (tmManager* manager = tmManager::Instance()) {
        manager->AddModifiedRender(this);
    } else {
        // Without a manager nothing flushes: rebuild now.
        Rebuild();
    }
}

void tmTextureRenderBase::SetMesh(Engine::Mesh* value) {
    mesh = value;
    SetModifiedFlag(ModifiedMesh);
}

void tmTextureRenderBase::SetMaterial(Engine::Material* value) {
    material = value;
    SetModifiedFlag(ModifiedMaterial);
}

void tmTextureRenderBase::SetMainTextureID(const std::string& textureID) {
    mainTextureID = textureID;
    // A new texture moves the UVs, and the material is marked too because a particle system's
    // material carries the placement.
    SetModifiedFlag(ModifiedUV1 | ModifiedMaterial);
}

void tmTextureRenderBase::SetLightmapTextureID(const std::string& textureID) {
    lightmapTextureID = textureID;
    SetModifiedFlag(ModifiedUV2 | ModifiedMaterial);
}

void tmTextureRenderBase::Awake() {
    meshFilter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    skinnedMeshRenderer = GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    cachedRenderer = GetGameObject()->GetComponent<Engine::Renderer>();
}

void tmTextureRenderBase::OnDestroy() {
    // Takes the renderer off the manager's list of modified renderers, so that a later flush does
    // not reach a destroyed object.
    if (tmManager* manager = tmManager::Instance()) manager->RemoveModifiedRender(this);
}

Engine::Renderer* tmTextureRenderBase::CachedRenderer() {
    if (!cachedRenderer && GetGameObject()) cachedRenderer = GetGameObject()->GetComponent<Engine::Renderer>();
    return cachedRenderer.Get();
}

void tmTextureRenderBase::RetainCollections() {
    if (tmTextureCollectionPlatform* main = MainTexCollection()) main->AddRenderer(this);
    if (tmTextureCollectionPlatform* lightmap = LightmapCollection()) lightmap->AddRenderer(this);
}

void tmTextureRenderBase::ReleaseCollections() {
    // Reads the stored references instead of the resolving getters, so that letting go never makes
    // the manager look up a collection just to leave it.
    if (tmTextureCollectionPlatform* main = mainTexCollection.Get()) main->RemoveRenderer(this);
    if (tmTextureCollectionPlatform* lightmap = lightmapCollection.Get()) lightmap->RemoveRenderer(this);
}

void tmTextureRenderBase::BuildMesh() {
    tmManager* manager = tmManager::Instance();
    // The definitions tell the manager where the UVs go, and either may be null. Without a manager
    // the authored mesh is used as it is.
    Engine::Mesh* built = manager ? manager->GetRemappedMesh(mesh.Get(), MainTextureDefenition(), LightmapTextureDefenition())
                                  : mesh.Get();
    sharedMesh = built;
    if (!meshFilter && GetGameObject()) meshFilter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    if (Engine::MeshFilter* filter = meshFilter.Get()) {
        filter->SetSharedMesh(built);
        // A filter takes precedence; the skinned renderer gets the mesh only on an object without
        // one.
        return;
    }
    if (!skinnedMeshRenderer && GetGameObject())
        skinnedMeshRenderer = GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    if (Engine::SkinnedMeshRenderer* skinned = skinnedMeshRenderer.Get()) skinned->SetSharedMesh(built);
}

void tmTextureRenderBase::UpdateMaterial() {
    // The call is virtual, so a particle system gets its own kind of key and copy here.
    sharedMaterial = MaterialInstance(material.Get(), MainTexCollection(), LightmapCollection());
    if (Engine::Renderer* renderer = CachedRenderer()) renderer->SetSharedMaterial(sharedMaterial.Get());
}

Engine::Material* tmTextureRenderBase::MaterialInstance(Engine::Material* original,
                                                        tmTextureCollectionPlatform* mainCollection,
                                                        tmTextureCollectionPlatform* lightmapCollection) {
    tmManager* manager = tmManager::Instance();
    // Here the authored material itself is returned, not a copy, so changes made to the result
    // would reach the source.
    if (!original || !manager) return original;
    const std::string key = CollectionsKey(*original, mainCollection, lightmapCollection);
    Engine::Material* copy = nullptr;
    // The copy is named only when the manager answers true; otherwise the shared instance is
    // returned untouched.
    if (manager->GetSharedMaterial(original, mainCollection, lightmapCollection, key, copy))
        copy->SetName(original->Name() + "_" + NameOf(mainCollection) + NameOf(lightmapCollection));
    return copy;
}

// ---------------------------------------------------------------------------
// tmTextureRender
// ---------------------------------------------------------------------------

void tmTextureRender::OnEnable() {
    // Retained before the flag is set, because without a manager SetModifiedFlag rebuilds
    // immediately.
    RetainCollections();
    SetModifiedFlag(ModifiedMaterial);
}

void tmTextureRender::OnDisable() {
    // Uses the stored reference, since BatchObject() would add a component to an object that is
    // just being disabled.
    if (tmBatchObject* batch = batchObject.Get()) batch->Unbatch();
    ReleaseCollections();
}

void tmTextureRender::Rebuild() {
    // Does the full work whatever flags are set. The batch comes last because it should combine
    // the mesh and material made here.
    UpdateMaterial();
    BuildMesh();
    modifiedFlag = 0;
    if (tmBatchObject* batch = BatchObject()) batch->Rebuild();
}

tmBatchObject* tmTextureRender::BatchObject() {
    if (!batchObject && GetGameObject()) {
        batchObject = GetGameObject()->GetComponent<tmBatchObject>();
        if (!batchObject) batchObject = GetGameObject()->AddComponent<tmBatchObject>();
    }
    return batchObject.Get();
}

// ---------------------------------------------------------------------------
// tmBatchRender
// ---------------------------------------------------------------------------

void tmBatchRender::OnEnable() {
    Engine::Mesh* shared = RenderSharedMesh();
    // Only meshes the CPU cannot read are counted, so disabling this renderer never unloads a
    // readable one.
    if (shared && !shared->IsReadable()) {
        RetainMesh(shared);
        // Remembered so that OnDisable releases this very mesh, even if the filter shows another
        // by then.
        retained = shared;
    }
    RetainCollections();
    SetModifiedFlag(ModifiedMaterial);
}

void tmBatchRender::OnDisable() {
    if (Engine::Mesh* held = retained.Get()) ReleaseMesh(held);
    retained = nullptr;
    ReleaseCollections();
}

void tmBatchRender::Rebuild() {
    // The mesh was built beforehand, so only the material is renewed, whatever flags were set.
    UpdateMaterial();
    modifiedFlag = 0;
}

void tmBatchRender::RetainMesh(Engine::Mesh* mesh) {
    if (!mesh) return;
    // Indexing creates a missing entry with a count of zero, so the first retain brings it to 1.
    auto& entry = Engine::ServiceState<MeshRetains>().counts[mesh->GetInstanceID()];
    entry.first = mesh;
    ++entry.second;
}

void tmBatchRender::ReleaseMesh(Engine::Mesh* mesh) {
    if (!mesh) return;
    auto& counts = Engine::ServiceState<MeshRetains>().counts;
    const auto it = counts.find(mesh->GetInstanceID());
    // A mesh that was never retained is left alone, so a stray release cannot unload it.
    if (it == counts.end()) return;
    // From 2 the count drops to 1 and the mesh stays; from 1 it drops to 0, and the entry is
    // erased before the asset is unloaded.
    if (--it->second.second > 0) return;
    counts.erase(it);
    Engine::Resources::UnloadAsset(mesh);
}

int tmBatchRender::MeshRetainCount(const Engine::Mesh* mesh) {
    if (!mesh) return 0;
    const auto& counts = Engine::ServiceState<MeshRetains>().counts;
    const auto it = counts.find(mesh->GetInstanceID());
    return it == counts.end() ? 0 : it->second.second;
}

// ---------------------------------------------------------------------------
// tmParticleSystemRender
// ---------------------------------------------------------------------------

void tmParticleSystemRender::Awake() {
    // Only a collection that is already set is touched; one known by GUID alone is resolved later,
    // in OnEnable. Removing before adding leaves the renderer registered exactly once.
    if (tmTextureCollectionPlatform* main = mainTexCollection.Get()) {
        main->RemoveRenderer(this);
        main->AddRenderer(this);
    }
    tmTextureRenderBase::Awake();
}

void tmParticleSystemRender::OnEnable() {
    RetainCollections();
    SetModifiedFlag(ModifiedMaterial);
}

void tmParticleSystemRender::OnDisable() { ReleaseCollections(); }

void tmParticleSystemRender::Rebuild() {
    UpdateMaterial();
    modifiedFlag = 0;
}

Engine::Material* tmParticleSystemRender::MaterialInstance(Engine::Material* original,
                                                           tmTextureCollectionPlatform* mainCollection,
                                                           tmTextureCollectionPlatform* lightmapCollection) {
    tmManager* manager = tmManager::Instance();
    if (!original || !manager) return original;
    std::string key = CollectionsKey(*original, mainCollection, lightmapCollection);
    // The queue is part of the key because the copy carries it: two systems with one material but
    // queues 3000 and 3100 need separate copies.
    key += std::to_string(useRenderQueue ? renderQueue : original->RenderQueue());

    Engine::Vector2 offset, scale;
    const tmTextureDefenition* definition = mainCollection ? mainCollection->GetTextureDefenitionByID(mainTextureID) : nullptr;
    if (definition) {
        const Engine::Rect rect = definition->AtlasRect();
        // The shader multiplies UVs by the scale and adds the offset, so a rectangle at x 0.5 with
        // width 0.25 maps 0 to 0.5 and 1 to 0.75.
        offset = Engine::Vector2(rect.x, rect.y);
        scale = Engine::Vector2(rect.width, rect.height);
    }
    // Mesh renderers of one atlas can share a material because their UVs are remapped in the mesh.
    // Here the material holds the placement, so each rectangle needs its own key.
    const std::string fullKey = key + Number(offset.x) + Number(offset.y) + Number(scale.x) + Number(scale.y);

    Engine::Material* copy = nullptr;
    // Placement and queue are written only when the manager answers true; an instance found under
    // the same key was set up with these same values.
    if (manager->GetSharedMaterial(original, mainCollection, lightmapCollection, fullKey, copy)) {
        copy->SetName(original->Name() + "_" + NameOf(mainCollection) + NameOf(lightmapCollection));
        copy->SetTextureOffset("_MainTex", offset);
        copy->SetTextureScale("_MainTex", scale);
        if (useRenderQueue) copy->SetRenderQueue(renderQueue);
    }
    return copy;
}
