// The texture-atlas manager: resolves collections for the current platform (falling back to
// the others), shares one material per source material, atlases and placement, hands
// atlases to the materials that show them as they load and unload, remaps mesh UVs into a
// texture's rectangle in its atlas, and rebuilds the renderers marked modified.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "artworks/atlas/tmSettings.h"
#include "artworks/atlas/tmTextureCollection.h"
#include "common/helpers/SingletonSceneComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class tmTextureRenderBase;

// The manager component; it exists only where a scene (or code) puts one.
class tmManager : public SingletonSceneComponent<tmManager> {
public:
    // The manager when one exists; never made here.
    static tmManager* Instance() { return InstanceIfExist(); }

    // The material shared under `hashKey`. A new one is a copy of `original` that shows the
    // main collection's atlas as main texture and the lightmap collection's as lightmap
    // texture (each when the collection is alive) and is registered for their loads and
    // unloads; answers true then, false when the key was known. Null `original`: false, none.
    bool GetSharedMaterial(Engine::Material* original, tmTextureCollectionPlatform* mainCollection,
                           tmTextureCollectionPlatform* lightmapCollection, const std::string& hashKey,
                           Engine::Material*& copy);

    // An atlas arrived / is about to go: every material registered for the collection shows it / drops it.
    void TextureLoadedForCollection(tmTextureCollectionPlatform* collection);
    void TextureWillUnloadForCollection(tmTextureCollectionPlatform* collection);

    // The collection `guid` on the current platform, else on the first platform of the
    // settings that has it; null when none has.
    tmTextureCollectionPlatform* GetMainTexPlatformCollection(const std::string& guid);
    // The collection `guid` on `platform`: from the map by its platform path, else from the
    // resource link "tmResources/tm" + that path, a tmResourceCollectionLink whose template
    // holds the collection (or that template itself, registered at the link's path); the
    // template is instantiated under the manager. Null when neither exists.
    tmTextureCollectionPlatform* GetPlatformCollection(const std::string& guid, const tmPlatform& platform);
    // Makes `collection` the one found under its platform path (for collections built by code).
    void RegisterCollection(const std::string& guid, const tmPlatform& platform, tmTextureCollectionPlatform* collection);

    // The folder, "/", the file name without extension and without any platform's postfix,
    // the platform's postfix and the extension.
    static std::string PlatformPath(const std::string& name, const tmPlatform& platform);
    // `path` without any platform's postfix (on the file name).
    static std::string PlatformlessPath(const std::string& path);

    // Maps every UV (u, v) to (x + u * width, y + v * height) of the definition's atlas rectangle.
    static void RemapUV(std::vector<Engine::Vector2>& uvs, const tmTextureDefenition& definition);

    // A copy of `mesh` with its first UV set mapped into `mainDefinition` and its second into
    // `lightmapDefinition` (each when given), shared by every renderer asking the same.
    Engine::Mesh* GetRemappedMesh(Engine::Mesh* mesh, const tmTextureDefenition* mainDefinition,
                                  const tmTextureDefenition* lightmapDefinition);

    // Renderers to rebuild at the next flush.
    void AddModifiedRender(tmTextureRenderBase* renderer);
    void RemoveModifiedRender(tmTextureRenderBase* renderer);
    // Rebuilds every renderer marked modified.
    void Flush();

    void LateUpdate() override;
    void OnDestroy() override;

    static std::string& stramingAssetsDirectory();
    bool keepImMemoryMeshes = false;

private:
    std::vector<Engine::Ref<tmTextureRenderBase>> modifiedRenders;
    std::vector<Engine::Ref<tmTextureRenderBase>> flushing;
    std::map<std::string, Engine::Ref<Engine::Material>> materialMap;
    std::map<const tmTextureCollectionPlatform*, std::vector<Engine::Ref<Engine::Material>>> mainTextureMap;
    std::map<const tmTextureCollectionPlatform*, std::vector<Engine::Ref<Engine::Material>>> lightmapMap;
    std::map<std::string, Engine::Ref<Engine::Mesh>> meshMap;
    std::map<std::string, Engine::Ref<tmTextureCollectionPlatform>> collectionMap;
    bool hasNew = false;
};
