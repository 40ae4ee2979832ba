// Batching of the atlas framework: objects whose meshes share a root and a material are
// combined into shared batched instances, each one mesh within the vertex limits, so many
// small pieces draw as one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class tmBatchedInstance;

// How an object is batched (bit values).
enum class tmBatchingType : int { None = 0, Dynamic = 1, Static = 4, Skinning = 8 };

// The component on an object that takes part in batching.
class tmBatchObject : public Engine::MonoBehaviour {
public:
    // Chooses the batching type (Skinning for a skinned object, else from the mesh's size:
    // below 1024 vertices Dynamic, else Static; None without a mesh; unbatched first when it
    // changes) and batches the object when it is active and enabled, its type is not None
    // and batching is on in the settings.
    void Setup();
    void Batch();
    // Leaves the batched instance when in a live one.
    void Unbatch();
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The mesh and material the object draws: its mesh filter's mesh and mesh renderer's
    // material, or, for a skinned object, its skinned mesh renderer's.
    Engine::Mesh* SharedMesh() const;
    Engine::Material* SharedMaterial() const;
    // The renderer that draws the object on its own (hidden while it is batched).
    Engine::Renderer* PartRenderer() const;
    // The object draws through a skinned mesh renderer (it has no mesh filter mesh).
    bool IsSkinned() const;
    tmBatchedInstance* BatchInstance() const { return batchInstance.Get(); }
    bool IsBatched() const { return batched; }

    tmBatchingType batchingType = tmBatchingType::None;
    Engine::Ref<Engine::Transform> root;
    bool forcedBatching = false;

private:
    friend class tmBatchedInstance;
    Engine::Ref<tmBatchedInstance> batchInstance;
    bool batched = false;
};

// One combined mesh of several batch objects, drawn by the instance's own renderer (a mesh
// renderer with a mesh filter).
class tmBatchedInstance : public Engine::MonoBehaviour {
public:
    // Whether `part` fits: the vertex count plus the part's stays below 65535.
    bool Accepts(const tmBatchObject& part) const;
    void AddPart(tmBatchObject* part);
    void RemovePart(tmBatchObject* part);
    // Lets go of a part whose geometry stays baked into the combined mesh (static batching).
    void ForgetPart(tmBatchObject* part);
    // Combines the parts' meshes (in instance-id order) into this instance's mesh, each moved
    // by the instance's world-to-local matrix times the part's local-to-world matrix, and
    // hides the parts' own renderers.
    virtual void Recombine();
    // Moves the instance by `delta` against its forward axis.
    void UpdatePosition(float delta);

    bool IsModified() const { return modified; }
    int VertexCount() const { return vertexCount; }
    const std::vector<Engine::Ref<tmBatchObject>>& Parts() const { return parts; }
    Engine::Mesh* CombinedMesh() const { return mesh.Get(); }

    void OnEnable() override { OnActivated.Invoke(this); }
    void OnDisable() override { OnDisabled.Invoke(this); }
    void OnDestroy() override;

    Engine::Event<tmBatchedInstance*> OnDestroyEvent;
    Engine::Event<tmBatchedInstance*> OnActivated;
    Engine::Event<tmBatchedInstance*> OnDisabled;
    bool shouldMove = false;

protected:
    friend class tmBatchingManager;
    std::vector<Engine::Ref<tmBatchObject>> parts;
    std::vector<Engine::Ref<tmBatchObject>> batchedParts;
    std::vector<Engine::Ref<tmBatchObject>> forcedParts;
    bool modified = false;
    bool orderDirty = false;
    int vertexCount = 0;
    Engine::Ref<Engine::Mesh> mesh;
};

// The manager of the batched instances.
class tmBatchingManager : public SingletonSceneComponent<tmBatchingManager> {
public:
    static constexpr int DYNAMIC_BATCHING_LIMIT = 1024;
    static constexpr int VERTEX_LIMIT = 65535;
    static constexpr int VERTEX_PER_FRAME_LIMIT = 1;

    // Adds `bo` to a batched instance of its root and material that still has room (a new
    // one when none has); skinned objects go to skinned instances of their own. An object
    // without a batch object, mesh or material is refused and logged in development builds.
    // Answers whether it was batched.
    bool BatchObject(tmBatchObject* bo, Engine::Transform* root, bool move);
    // Recombines the modified instances, at least one, until `vertexLimit` vertices were
    // recombined (0 or less: no limit), and drops the destroyed ones.
    void Flush(int vertexLimit);
    // Flushes the atlas manager, batches every static batch object under `root`, flushes
    // without a limit, names each combined mesh, destroys the objects merged away and
    // unloads the assets nothing refers to any more.
    void StaticBatch(Engine::Transform* root);

    void MarkModified(tmBatchedInstance* instance);
    const std::map<std::string, std::vector<Engine::Ref<tmBatchedInstance>>>& BatchTable() const { return batchTable; }

    void LateUpdate() override { Flush(VERTEX_PER_FRAME_LIMIT); }

private:
    std::map<std::string, std::vector<Engine::Ref<tmBatchedInstance>>> batchTable;
    std::vector<Engine::Ref<tmBatchedInstance>> modifiedBatchInstances;
    std::vector<Engine::Ref<tmBatchedInstance>> forcedInstancesToRemove;
};
