// Texture atlases ("collections"): the definitions of the textures packed into one atlas,
// the collection with its platform variants, and one platform variant that loads its atlas
// when the first renderer needs it and unloads it when the last one goes.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "artworks/atlas/tmSettings.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

class tmTextureRenderBase;

// How an atlas was packed.
struct tmAtlasImportSettings {
    // Pixels between packed textures.
    int border = 0;
    bool generateMipMaps = false;
    Engine::TextureFormat format = Engine::TextureFormat::RGBA32;
};

// One packed texture of an atlas.
struct tmTextureDefenition {
    std::string textureName;
    std::string textureGuid;
    std::string assetGuid;
    std::uint64_t originalTimestamp = 0;
    std::uint64_t platformTimestamp = 0;
    // The texture's place in the atlas in UV units.
    Engine::Rect uv;
    // A correction added to `uv`, centre to centre and size to size.
    Engine::Rect offset;

    tmTextureDefenition Copy() const { return *this; }
    // `uv` corrected by `offset`: the rectangle UVs are mapped into.
    Engine::Rect AtlasRect() const;
};

// The textures of one atlas.
class tmTextureCollectionBase : public Engine::MonoBehaviour {
public:
    // The first definition whose texture GUID, respectively name, matches; null when none.
    const tmTextureDefenition* GetTextureDefenitionByID(const std::string& textureID) const;
    const tmTextureDefenition* GetTextureDefenitionByName(const std::string& textureName) const;

    std::vector<tmTextureDefenition> textureDefenitions;
    std::string assetGuid;
    std::string collectionGuid;
    tmAtlasImportSettings importSettings;
    float forcedScale = 1.0f;
    // The atlas file lies in the streaming assets rather than the resources.
    bool useStreamingAssets = false;
};

// A reference to one platform variant of a collection.
struct tmTextureCollectionPlatformRef {
    std::string collectionName;
    std::string collectionGuid;
    std::string assetnGuid;
    tmPlatform platform;
};

// A collection with its platform variants.
class tmTextureCollection : public tmTextureCollectionBase {
public:
    std::vector<tmTextureCollectionPlatformRef> platforms;
};

// One platform variant of a collection: the atlas and the renderers that need it.
class tmTextureCollectionPlatform : public tmTextureCollectionBase {
public:
    // Collections whose atlas is still loading, over the run.
    static int CollectionWaitingForLoadCount();

    int RetainCount() const { return retainCount; }
    // Going from 0 to 1 or more loads the atlas; going from 1 or more to 0 unloads it.
    void SetRetainCount(int value);

    // Adds a renderer that needs the atlas (counted once); answers this collection.
    tmTextureCollectionPlatform* AddRenderer(tmTextureRenderBase* renderer);
    // Removes a renderer (when it was there); answers this collection.
    tmTextureCollectionPlatform* RemoveRenderer(tmTextureRenderBase* renderer);
    bool HasRenderer(const tmTextureRenderBase* renderer) const { return renderRefs.count(renderer) != 0; }

    Engine::Texture2D* Atlas() const { return atlas.Get(); }
    bool IsUnloading() const { return static_cast<bool>(unloading); }
    // The path the atlas is read from: the resource path, or the file under the streaming assets.
    std::string AtlasPath() const;

    // Stops a pending unload; reads the atlas when none is loaded (at once or over frames, as
    // the settings say).
    void LoadTexture();
    // When unloading is allowed and an atlas is loaded: unloads it at the end of the frame,
    // unless a load comes in between.
    void UnloadTexture();
    // The atlas arrived.
    void TextureDidLoaded(Engine::Texture2D* texture);

    void OnDestroy() override;

    tmPlatform platform;
    std::string atlasAssetGUID;
    // The atlas's path: under the resources without extension, or under the streaming assets.
    std::string assetPath;

private:
    Engine::Routine UnloadAtEndOfFrame();

    Engine::Ref<Engine::Texture2D> atlas;
    Engine::Coroutine unloading;
    int retainCount = 0;
    bool waitingForLoad = false;
    std::set<const tmTextureRenderBase*> renderRefs;
};
