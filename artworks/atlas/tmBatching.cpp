/*
 * Draws objects through shared combined meshes. A tmBatchObject picks its batching type from its
 * mesh and joins, through the manager, an instance that shares its root, material and kind of
 * renderer. Joining or leaving only queues the instance; the manager's Flush later rebuilds the
 * queued meshes, and only then do newly joined parts stop drawing themselves. StaticBatch forces
 * that rebuild at once, detaches the merged parts and destroys their objects, leaving the combined
 * meshes behind.
 */
#include "artworks/atlas/tmBatching.h"

#include <algorithm>

#include "artworks/atlas/tmManager.h"
#include "artworks/atlas/tmSettings.h"
#include "artworks/atlas/tmSkinnedBatchedInstance.h"
#include "common/helpers/CustomDebug.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr std::size_t MAX_MESH_NAME = 120;

std::string BoolText(bool value) { return value ? "True" : "False"; }

} // namespace

// ---------------------------------------------------------------------------
// tmBatchObject
// ---------------------------------------------------------------------------

bool tmBatchObject::IsSkinned() const {
    // A mesh filter that has a mesh wins: an object with both kinds of renderer then counts as not
    // skinned.
    const auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    return !(filter && filter->SharedMesh()) && GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
}

Engine::Mesh* tmBatchObject::SharedMesh() const {
    if (const auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>(); filter && filter->SharedMesh())
        return filter->SharedMesh();
    const auto* skinned = GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    return skinned ? skinned->SharedMesh() : nullptr;
}

// Follows the same choice as SharedMesh, so the renderer switched off is the one whose mesh was
// combined.
Engine::Renderer* tmBatchObject::PartRenderer() const {
    if (IsSkinned()) return GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    return GetGameObject()->GetComponent<Engine::MeshRenderer>();
}

Engine::Material* tmBatchObject::SharedMaterial() const {
    const Engine::Renderer* renderer = PartRenderer();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void tmBatchObject::Setup() {
    const Engine::Mesh* mesh = SharedMesh();
    tmBatchingType type = tmBatchingType::None;
    // Fewer vertices than DYNAMIC_BATCHING_LIMIT make a mesh Dynamic; exactly the limit already
    // makes it Static. Skinned parts are not measured.
    if (mesh)
        type = IsSkinned() ? tmBatchingType::Skinning
               : mesh->VertexCount() < tmBatchingManager::DYNAMIC_BATCHING_LIMIT ? tmBatchingType::Dynamic
                                                                                 : tmBatchingType::Static;
    // A changed type means the part may sit in the wrong instance, so it leaves first. With the
    // type unchanged, Batch does nothing for a part that still holds an instance.
    if (type != batchingType) {
        Unbatch();
        batchingType = type;
    }
    if (IsActiveAndEnabled() && batchingType != tmBatchingType::None && tmSettings::Instance()->batching) Batch();
}

void tmBatchObject::Batch() {
    if (batchInstance) return;
    if (tmBatchingManager* manager = tmBatchingManager::Instance()) manager->BatchObject(this, root.Get(), false);
}

void tmBatchObject::Unbatch() {
    // RemovePart does not clear the part's link, so it is cleared here. A second call, as when
    // disabling is followed by destruction, finds no instance and changes nothing.
    if (tmBatchedInstance* instance = batchInstance.Get()) instance->RemovePart(this);
    batchInstance = nullptr;
    batched = false;
}

void tmBatchObject::Rebuild() {
    Unbatch();
    Setup();
}

void tmBatchObject::OnEnable() { Setup(); }
void tmBatchObject::OnDisable() { Unbatch(); }
void tmBatchObject::OnDestroy() { Unbatch(); }

// ---------------------------------------------------------------------------
// tmBatchedInstance
// ---------------------------------------------------------------------------

bool tmBatchedInstance::Accepts(const tmBatchObject& part) const {
    const Engine::Mesh* partMesh = part.SharedMesh();
    // The sum must stay below VERTEX_LIMIT: if the limit were 1000, an instance of 600 would take
    // 399 more but not 400.
    return partMesh && vertexCount + partMesh->VertexCount() < tmBatchingManager::VERTEX_LIMIT;
}

void tmBatchedInstance::AddPart(tmBatchObject* part) {
    if (!part) return;
    part->batchInstance = this;
    parts.emplace_back(part);
    // The part keeps its own renderer on until Recombine has put it in the mesh, so it does not
    // vanish while queued.
    modified = true;
    orderDirty = true;
    vertexCount += part->SharedMesh() ? part->SharedMesh()->VertexCount() : 0;
    if (part->forcedBatching) forcedParts.emplace_back(part);
    if (tmBatchingManager* manager = tmBatchingManager::InstanceIfExist()) manager->MarkModified(this);
}

void tmBatchedInstance::RemovePart(tmBatchObject* part) {
    const auto it = std::find(parts.begin(), parts.end(), Engine::Ref<tmBatchObject>(part));
    if (it == parts.end()) return;
    parts.erase(it);
    std::erase(batchedParts, Engine::Ref<tmBatchObject>(part));
    std::erase(forcedParts, Engine::Ref<tmBatchObject>(part));
    if (Engine::Mesh* partMesh = part->SharedMesh()) vertexCount -= partMesh->VertexCount();
    // The part draws on its own again.
    if (Engine::Renderer* renderer = part->PartRenderer()) renderer->SetEnabled(true);
    part->batched = false;
    modified = true;
    if (tmBatchingManager* manager = tmBatchingManager::InstanceIfExist()) manager->MarkModified(this);
}

// Unlike RemovePart, this leaves the vertex count, the part's renderer and the queue alone, so the
// combined mesh keeps the part's geometry.
void tmBatchedInstance::ForgetPart(tmBatchObject* part) {
    std::erase(parts, Engine::Ref<tmBatchObject>(part));
    std::erase(batchedParts, Engine::Ref<tmBatchObject>(part));
    std::erase(forcedParts, Engine::Ref<tmBatchObject>(part));
    part->batchInstance = nullptr;
    part->batched = false;
}

void tmBatchedInstance::Recombine() {
    // Dead references must go before the sort, whose comparison reads the parts' IDs.
    std::erase_if(parts, [](const Engine::Ref<tmBatchObject>& part) { return !part; });
    if (orderDirty) {
        std::sort(parts.begin(), parts.end(), [](const Engine::Ref<tmBatchObject>& a, const Engine::Ref<tmBatchObject>& b) {
            return a->GetInstanceID() < b->GetInstanceID();
        });
        orderDirty = false;
    }
    if (!mesh) {
        mesh = Engine::Mesh::Create(GetGameObject()->Name());
        mesh->MarkDynamic();
        if (auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh.Get());
    }
    Engine::Transform* transform = GetTransform();
    // Moving to the origin before taking the matrix undoes UpdatePosition's shifts; each part is
    // then combined by its world placement relative to this object.
    transform->SetPosition(Engine::Vector3());
    const Engine::Matrix4x4 worldToLocal = transform->WorldToLocalMatrix();
    std::vector<Engine::CombineInstance> combine;
    combine.reserve(parts.size());
    batchedParts.clear();
    // Counted afresh from the parts really combined; a part without a mesh is skipped and its
    // renderer is left as it was.
    vertexCount = 0;
    for (const auto& part : parts) {
        const Engine::Mesh* partMesh = part->SharedMesh();
        if (!partMesh) continue;
        combine.push_back({partMesh, worldToLocal * part->GetTransform()->LocalToWorldMatrix(), 0});
        vertexCount += partMesh->VertexCount();
        batchedParts.push_back(part);
    }
    mesh->CombineMeshes(combine, true, true);
    for (const auto& part : batchedParts) {
        part->batched = true;
        if (Engine::Renderer* renderer = part->PartRenderer()) renderer->SetEnabled(false);
    }
    modified = false;
}

void tmBatchedInstance::UpdatePosition(float delta) {
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() - transform->Forward() * delta);
}

void tmBatchedInstance::OnDestroy() {
    OnDestroyEvent.Invoke(this);
    // Parts that still belong here get their own drawing back; those let go by ForgetPart are no
    // longer in the list.
    for (const auto& part : parts) {
        if (!part) continue;
        part->batchInstance = nullptr;
        part->batched = false;
        if (Engine::Renderer* renderer = part->PartRenderer()) renderer->SetEnabled(true);
    }
    if (mesh) Engine::Object::Destroy(mesh.Get());
}

// ---------------------------------------------------------------------------
// tmBatchingManager
// ---------------------------------------------------------------------------

bool tmBatchingManager::BatchObject(tmBatchObject* bo, Engine::Transform* root, bool move) {
    Engine::Mesh* partMesh = bo ? bo->SharedMesh() : nullptr;
    Engine::Material* partMaterial = bo ? bo->SharedMaterial() : nullptr;
    if (!bo || !partMesh || !partMaterial) {
        // The flags say what is missing: "mesh:True" means there is no mesh.
        CustomDebug::Log("invalid batch object : " + (bo ? bo->GetGameObject()->Name() : std::string("null")) +
                         "  reason: instance:" + BoolText(!bo) + ", mesh:" + BoolText(!partMesh) +
                         ", material:" + BoolText(!partMaterial));
        return false;
    }
    const bool skinned = bo->IsSkinned();
    // With root ID 12 and material ID 40 the key is "12_40", or "12_40_skinned" for a skinned
    // part; without a root it starts with 0.
    const std::string key = std::to_string(root ? root->GetInstanceID() : 0) + "_" +
                            std::to_string(partMaterial->GetInstanceID()) + (skinned ? "_skinned" : "");
    auto& instances = batchTable[key];
    std::erase_if(instances, [](const Engine::Ref<tmBatchedInstance>& instance) { return !instance; });
    tmBatchedInstance* target = nullptr;
    for (const auto& instance : instances)
        if (instance->Accepts(*bo)) {
            target = instance.Get();
            break;
        }
    // A new instance takes the part without asking Accepts, so a mesh at or above VERTEX_LIMIT
    // still gets an instance, which then accepts no other part.
    if (!target) {
        Engine::GameObject* object = Engine::GameObject::Create(skinned ? "tmSkinnedBatchedInstance" : "tmBatchedInstance");
        if (root) object->GetTransform()->SetParent(root, false);
        if (skinned) {
            object->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(partMaterial);
            target = object->AddComponent<tmSkinnedBatchedInstance>();
        } else {
            object->AddComponent<Engine::MeshFilter>();
            object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(partMaterial);
            target = object->AddComponent<tmBatchedInstance>();
        }
        target->shouldMove = move;
        instances.emplace_back(target);
    }
    target->AddPart(bo);
    return true;
}

void tmBatchingManager::MarkModified(tmBatchedInstance* instance) {
    if (std::find(modifiedBatchInstances.begin(), modifiedBatchInstances.end(), Engine::Ref<tmBatchedInstance>(instance)) == modifiedBatchInstances.end())
        modifiedBatchInstances.emplace_back(instance);
}

void tmBatchingManager::Flush(int vertexLimit) {
    int recombined = 0;
    std::size_t done = 0;
    for (; done < modifiedBatchInstances.size(); ++done) {
        // The first entry is handled whatever its size, and the last one rebuilt may overshoot the
        // limit. With a limit of 1000 and counts of 600, 500 and 300, the first two are rebuilt
        // and the third stays queued. Zero means no limit.
        if (vertexLimit > 0 && done > 0 && recombined >= vertexLimit) break;
        tmBatchedInstance* instance = modifiedBatchInstances[done].Get();
        if (!instance) continue;
        if (instance->Parts().empty()) {
            Engine::Object::Destroy(instance->GetGameObject());
            continue;
        }
        instance->Recombine();
        recombined += instance->VertexCount();
    }
    modifiedBatchInstances.erase(modifiedBatchInstances.begin(), modifiedBatchInstances.begin() + static_cast<long>(done));
    // Instances marked for destruction leave the table now, so BatchObject cannot hand them new
    // parts.
    for (auto& [key, instances] : batchTable)
        std::erase_if(instances, [](const Engine::Ref<tmBatchedInstance>& instance) {
            return !instance || instance->IsMarkedForDestroy();
        });
}

void tmBatchingManager::StaticBatch(Engine::Transform* root) {
    if (!root) return;
    if (tmManager* manager = tmManager::Instance()) manager->Flush();
    std::vector<tmBatchObject*> merged;
    for (tmBatchObject* bo : root->GetGameObject()->GetComponentsInChildren<tmBatchObject>()) {
        bo->Setup();
        if (bo->batchingType != tmBatchingType::Static) continue;
        // Setup may already have batched the part under its own root; BatchObject is called only
        // if it did not.
        if (!bo->BatchInstance() && !BatchObject(bo, root, false)) continue;
        merged.push_back(bo);
    }
    // The names below need finished meshes, and the merged objects must still exist while they are
    // combined.
    Flush(0);
    for (const auto& [key, instances] : batchTable)
        for (const auto& instance : instances) {
            if (!instance || instance->GetTransform()->Parent() != root || !instance->CombinedMesh()) continue;
            Engine::Mesh* combined = instance->CombinedMesh();
            std::string name = root->GetGameObject()->Name() + "_" + combined->Name();
            // Only the text before the vertex count is cut, so the count stays whole: up to 120
            // characters, then "_" and the number.
            if (name.size() > MAX_MESH_NAME) name.resize(MAX_MESH_NAME);
            combined->SetName(name + "_" + std::to_string(combined->VertexCount()));
        }
    // The combined meshes stay as they are: the merged objects leave without a recombination.
    for (tmBatchObject* bo : merged) {
        // ForgetPart must come before Destroy: otherwise OnDisable would reach RemovePart through
        // the link and queue the instance for a rebuild without the part.
        if (tmBatchedInstance* instance = bo->BatchInstance()) instance->ForgetPart(bo);
        Engine::Object::Destroy(bo->GetGameObject());
    }
    Engine::Resources::UnloadUnusedAssets();
}
