// The renderers of the texture-atlas framework: components that name their texture by
// collection GUID and texture ID instead of holding it. At run time they resolve the
// collection for the current platform, keep the atlas loaded while they are enabled, draw
// a copy of their mesh whose UVs point into the texture's rectangle of the atlas, and share
// one material per source material, atlases and placement through the manager.
#pragma once

#include <map>
#include <string>

#include "artworks/atlas/tmTextureCollection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Component.h"

class tmBatchObject;

// Something that rebuilds itself when marked modified.
class tmIRebuildable {
public:
    virtual ~tmIRebuildable() = default;
    virtual void Rebuild() = 0;
};

// What changed in a renderer since its last rebuild.
enum ModifiedFlags : int { ModifiedMesh = 1, ModifiedMaterial = 2, ModifiedUV1 = 4, ModifiedUV2 = 8 };

// The base of the atlas renderers.
class tmTextureRenderBase : public Engine::MonoBehaviour, public tmIRebuildable {
public:
    // The shared mesh of the object's mesh filter, else of its skinned mesh renderer.
    Engine::Mesh* RenderSharedMesh() const;

    // The resolved main collection; when none is resolved and a GUID is set, the manager's
    // collection for that GUID on the current platform.
    tmTextureCollectionPlatform* MainTexCollection();
    // Also stores the collection's GUID without any platform postfix.
    void SetMainTexCollection(tmTextureCollectionPlatform* collection);
    tmTextureCollectionPlatform* LightmapCollection();
    void SetLightmapCollection(tmTextureCollectionPlatform* collection);
    // The definition of the main texture in the main collection, or null.
    const tmTextureDefenition* MainTextureDefenition();
    const tmTextureDefenition* LightmapTextureDefenition();

    int ModifiedFlag() const { return modifiedFlag; }
    // Adds `flag` and asks the manager to rebuild this renderer at its next flush.
    virtual void SetModifiedFlag(int flag);
    virtual void SetMesh(Engine::Mesh* value);
    virtual void SetMaterial(Engine::Material* value);
    virtual void SetMainTextureID(const std::string& textureID);
    virtual void SetLightmapTextureID(const std::string& textureID);
    void Rebuild() override {}

    void Awake() override;
    void OnDestroy() override;

    // The mesh in use: the authored mesh with its UVs mapped into the atlases, given to the
    // mesh filter, or to the skinned mesh renderer on an object without a filter.
    virtual void BuildMesh();
    // The material in use: the shared instance of the authored one for these atlases.
    virtual void UpdateMaterial();
    virtual Engine::Material* MaterialInstance(Engine::Material* original, tmTextureCollectionPlatform* mainCollection,
                                               tmTextureCollectionPlatform* lightmapCollection);

    Engine::Mesh* SharedMesh() const { return sharedMesh.Get(); }
    Engine::Material* SharedMaterial() const { return sharedMaterial.Get(); }

    // Authored.
    Engine::Ref<Engine::Mesh> mesh;
    Engine::Ref<Engine::Material> material;
    std::string mainTexCollectionGUID;
    std::string mainTextureID;
    std::string lightmapCollectionGUID;
    std::string lightmapTextureID;

protected:
    // Adds this renderer to its collections / takes it out of them.
    void RetainCollections();
    void ReleaseCollections();
    Engine::Renderer* CachedRenderer();

    Engine::Ref<tmTextureCollectionPlatform> mainTexCollection;
    Engine::Ref<tmTextureCollectionPlatform> lightmapCollection;
    Engine::Ref<Engine::Mesh> sharedMesh;
    Engine::Ref<Engine::Material> sharedMaterial;
    int modifiedFlag = 0;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    Engine::Ref<Engine::Renderer> cachedRenderer;
};

// A mesh renderer's atlas texture; may be batched with others.
class tmTextureRender : public tmTextureRenderBase {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Rebuild() override;
    // The batch object on this object, added when missing.
    tmBatchObject* BatchObject();

private:
    Engine::Ref<tmBatchObject> batchObject;
};

// A renderer of a pre-built (possibly GPU-only) mesh: only its material follows the atlas.
class tmBatchRender : public tmTextureRenderBase {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Rebuild() override;
    void BuildMesh() override {}

    // Counts the users of a mesh; the release that takes the count from 1 to 0 unloads the
    // mesh asset.
    static void RetainMesh(Engine::Mesh* mesh);
    static void ReleaseMesh(Engine::Mesh* mesh);
    static int MeshRetainCount(const Engine::Mesh* mesh);

private:
    Engine::Ref<Engine::Mesh> retained;
};

// A particle system's atlas texture: the material carries the texture's placement as the
// main texture's offset and scale.
class tmParticleSystemRender : public tmTextureRenderBase {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Rebuild() override;
    void BuildMesh() override {}
    Engine::Material* MaterialInstance(Engine::Material* original, tmTextureCollectionPlatform* mainCollection,
                                       tmTextureCollectionPlatform* lightmapCollection) override;

    bool useRenderQueue = false;
    int renderQueue = 0;
};
