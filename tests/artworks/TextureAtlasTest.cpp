/*
 * Exercises the texture atlas code with live scene objects and small generated PNG files. A
 * collection holds an atlas and the UV rectangles of its textures; a renderer finds the collection
 * through the manager by GUID and current platform, retains the atlas while it is active, and
 * draws a remapped mesh with a shared material. With batching on, pieces join instances that
 * combine their meshes when flushed or on a later frame. The settings are one shared instance, so
 * the fixture sets the values its tests rely on. Collections must be registered before renderers
 * are activated, and components are mostly configured while their object is off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/atlas/tmBatching.h"
#include "artworks/atlas/tmManager.h"
#include "artworks/atlas/tmSettings.h"
#include "artworks/atlas/tmSkinnedBatchedInstance.h"
#include "artworks/atlas/tmTextureCollection.h"
#include "artworks/atlas/tmTextureRender.h"
#include "artworks/textures/TextureCache.h"
#include "engine/ResourcesTestImages.h"
#include "engine/io/FileSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

const std::string UI_GUID = "0123456789abcdef0123456789abcdef";
const tmPlatform SD("sd", "", 1.0f, "platform-sd");
const tmPlatform HD("hd", "@2x", 2.0f, "platform-hd");

// The name is derived from the GUID, so "left" is named "left_name". The default zero offset
// leaves the rectangle as given.
tmTextureDefenition Definition(const std::string& guid, Engine::Rect uv, Engine::Rect offset = {}) {
    tmTextureDefenition definition;
    definition.textureGuid = guid;
    definition.textureName = guid + "_name";
    definition.uv = uv;
    definition.offset = offset;
    return definition;
}

// A unit quad with UVs from (0, 0) to (1, 1).
Engine::Mesh* Quad(const std::string& name = "quad") {
    // Each call makes a new mesh, so tests about sharing have to pass one and the same quad
    // around.
    Engine::Mesh* mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetUv(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3});
    return mesh;
}

class TextureAtlasTest : public ArtworksTesting::StreamingFixture {
protected:
    // The platform list, the current platform and the loading mode are set before the manager and
    // the renderers exist. Tests that need another mode change it first thing in their body.
    TextureAtlasTest() {
        settings = tmSettings::Instance();
        settings->texturePlatforms = {SD, HD};
        settings->currentPlatform = SD;
        settings->isImmediateTextureLoadEnabled = true;
        settings->isAtlasesUnloadEnabled = true;
        Engine::GameObject* managerObject = Engine::GameObject::Create("tmManager");
        manager = managerObject->AddComponent<tmManager>();
        material = Engine::Material::Create("Unlit/Texture");
        material->SetName("Atlas");
    }

    // A collection on `platform` whose atlas is a 2 by 1 PNG in the streaming assets.
    tmTextureCollectionPlatform* MakeCollection(const tmPlatform& platform, const std::string& name = "ui") {
        const std::string file = "Atlases/" + name + platform.postfix + ".png";
        const std::filesystem::path path = std::filesystem::path(streaming) / file;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(Engine::Files::WriteAllBytes(path.string(), EngineTests::MakePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255})));
        Engine::GameObject* object = Engine::GameObject::Create(name + platform.postfix);
        auto* collection = object->AddComponent<tmTextureCollectionPlatform>();
        collection->platform = platform;
        collection->collectionGuid = UI_GUID + platform.postfix;
        collection->useStreamingAssets = true;
        collection->assetPath = file;
        collection->textureDefenitions = {Definition("left", {0, 0, 0.5f, 1}), Definition("right", {0.5f, 0, 0.5f, 1})};
        // The key is UI_GUID whatever `name` is, so collections with different names on one
        // platform share a key. A test that makes two of them has to use the returned pointers
        // instead of a lookup.
        manager->RegisterCollection(UI_GUID, platform, collection);
        return collection;
    }

    // An object drawing the quad through a tmTextureRender on texture `textureID`.
    tmTextureRender* MakeRender(const std::string& textureID, Engine::Mesh* mesh = nullptr) {
        // The object is switched on only after the fields are set, since activation is when the
        // render looks up its collection and retains the atlas. A collection has to be registered
        // by then. Without a mesh argument each render gets a quad of its own.
        Engine::GameObject* object = Engine::GameObject::Create("render " + textureID);
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        object->SetActive(false);
        auto* render = object->AddComponent<tmTextureRender>();
        render->mesh = mesh ? mesh : Quad();
        render->material = material;
        render->mainTexCollectionGUID = UI_GUID;
        render->mainTextureID = textureID;
        object->SetActive(true);
        return render;
    }

    tmSettings* settings = nullptr;
    tmManager* manager = nullptr;
    Engine::Material* material = nullptr;
};

// ---------------------------------------------------------------------------
// UV remapping and platform paths
// ---------------------------------------------------------------------------

TEST(TextureAtlasMathTest, UvsMapIntoTheCorrectedAtlasRectangle) {
    struct Case {
        Engine::Rect uv, offset;
        Vector2 in, out;
    };
    // Without an offset, out = position + in * size: 0.5 + 0.5 * 0.25 = 0.625. With the offset
    // {-0.05, 0, 0.1, 0} the width becomes 0.35. The centre stays at 0.625, because the offset's
    // own centre is at 0. The left edge is then 0.625 - 0.175 = 0.45, and u = 1 lands on 0.8.
    const std::vector<Case> cases = {
        {{0.5f, 0, 0.25f, 0.5f}, {}, {1, 1}, {0.75f, 0.5f}},
        {{0.5f, 0, 0.25f, 0.5f}, {}, {0, 0}, {0.5f, 0}},
        {{0.5f, 0, 0.25f, 0.5f}, {}, {0.5f, 0.5f}, {0.625f, 0.25f}},
        // The offset moves the centre by its own centre and grows the size by its size.
        {{0.5f, 0, 0.25f, 0.5f}, {0, 0, 0.1f, 0}, {0, 0}, {0.5f, 0}},
        {{0.5f, 0, 0.25f, 0.5f}, {-0.05f, 0, 0.1f, 0}, {1, 0}, {0.8f, 0}},
        {{0, 0, 1, 1}, {0.1f, 0.2f, 0, 0}, {0, 0}, {0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << " offset " << c.offset.x << "," << c.offset.width);
        std::vector<Vector2> uvs = {c.in};
        // RemapUV rewrites the coordinates in place, so each case starts from a fresh vector.
        tmManager::RemapUV(uvs, Definition("t", c.uv, c.offset));
        EXPECT_NEAR(uvs[0].x, c.out.x, 1e-6f);
        EXPECT_NEAR(uvs[0].y, c.out.y, 1e-6f);
    }
}

TEST_F(TextureAtlasTest, PlatformPathsSwapThePostfix) {
    // A postfix already present is replaced, not doubled. The new one goes before the extension,
    // and a dot in a folder name, as in "a.b/ui", does not count as one. A bare GUID has no folder
    // part and comes back with a leading slash.
    const std::vector<std::tuple<std::string, tmPlatform, std::string>> cases = {
        {"Atlases/ui.png", HD, "Atlases/ui@2x.png"},
        {"Atlases/ui@2x.png", SD, "Atlases/ui.png"},
        {"Atlases/ui@2x.png", HD, "Atlases/ui@2x.png"},
        {UI_GUID, HD, "/" + UI_GUID + "@2x"},
        {"a.b/ui", HD, "a.b/ui@2x"},
    };
    for (const auto& [name, platform, expected] : cases) EXPECT_EQ(tmManager::PlatformPath(name, platform), expected) << name;
    EXPECT_EQ(tmManager::PlatformlessPath("Atlases/ui@2x.png"), "Atlases/ui.png");
    // Unlike PlatformPath, stripping the postfix adds no leading slash to a bare GUID.
    EXPECT_EQ(tmManager::PlatformlessPath(UI_GUID + "@2x"), UI_GUID);
    // The result points into the settings' own vector, so it is good only until texturePlatforms
    // is assigned again or resized.
    EXPECT_EQ(settings->GetPlatformWithName("hd"), &settings->texturePlatforms[1]);
    EXPECT_EQ(settings->GetPlatformWithName("xl"), nullptr);
}

TEST_F(TextureAtlasTest, MissingPlatformFallsBackToTheFirstThatHasTheCollection) {
    // HD is current while only SD is registered, so the lookup has to fall back.
    settings->currentPlatform = HD;
    tmTextureCollectionPlatform* sd = MakeCollection(SD);
    EXPECT_EQ(manager->GetMainTexPlatformCollection(UI_GUID), sd);
    // Once HD is registered the next lookup returns it, so the earlier fallback answer does not
    // stick.
    tmTextureCollectionPlatform* hd = MakeCollection(HD);
    EXPECT_EQ(manager->GetMainTexPlatformCollection(UI_GUID), hd);
    EXPECT_EQ(manager->GetMainTexPlatformCollection("unknown"), nullptr);
}

TEST_F(TextureAtlasTest, CollectionLoadsFromItsResourceLink) {
    // Nothing is registered with the manager here. It builds the path from "tmResources/tm/", the
    // GUID and the current platform's postfix, and creates the collection from the template found
    // there.
    harness.RegisterTemplate("tmResources/tm/" + UI_GUID + "@2x", [](Engine::GameObject& root) {
        auto* collection = root.AddComponent<tmTextureCollectionPlatform>();
        collection->collectionGuid = "from-link";
    });
    settings->currentPlatform = HD;
    tmTextureCollectionPlatform* found = manager->GetMainTexPlatformCollection(UI_GUID);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->collectionGuid, "from-link");
    // The second lookup returns the object created by the first instead of creating another.
    EXPECT_EQ(manager->GetMainTexPlatformCollection(UI_GUID), found);
}

TEST_F(TextureAtlasTest, CollectionLinkAssetNamesTheTemplateThatHoldsTheCollection) {
    // Here the resource found under the GUID is a JSON link, and the template it names lies at a
    // path of its own, so the lookup takes one step more than in the test above.
    harness.RegisterTemplate("Collections/ui@2x", [](Engine::GameObject& root) {
        root.AddComponent<tmTextureCollectionPlatform>()->collectionGuid = "linked";
    });
    const std::filesystem::path resources = harness.DataFolder() / "LinkResources";
    std::filesystem::create_directories(resources / "tmResources/tm");
    // A failed assertion inside this lambda leaves only the lambda, not the test, which is also
    // why it must return void.
    const auto writeLink = [&](const std::string& guid, const std::string& collection) {
        ASSERT_TRUE(Engine::Files::WriteAllText((resources / "tmResources/tm" / (guid + "@2x.json")).string(),
                                                R"({"$type": "tmResourceCollectionLink", "collection": )" + collection + "}"));
    };
    // One link refers to the template and the other holds null, which stands for a link without a
    // collection.
    writeLink(UI_GUID, R"({"$ref": "Collections/ui@2x"})");
    writeLink("empty", "null");
    Engine::Resources::AddRoot(resources.string(), Engine::RootOrder::First);
    settings->currentPlatform = HD;

    tmTextureCollectionPlatform* found = manager->GetMainTexPlatformCollection(UI_GUID);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->collectionGuid, "linked");
    // The created collection hangs below the manager in the scene.
    EXPECT_EQ(found->GetTransform()->Parent(), manager->GetTransform());
    EXPECT_EQ(manager->GetMainTexPlatformCollection(UI_GUID), found);

    Engine::LogCapture log;
    // A link that holds null gives no collection and says so in the log.
    EXPECT_EQ(manager->GetMainTexPlatformCollection("empty"), nullptr);
    EXPECT_TRUE(log.Contains("names no collection"));
    Engine::Resources::RemoveRoot(resources.string());
}

// ---------------------------------------------------------------------------
// Atlas lifetime
// ---------------------------------------------------------------------------

TEST_F(TextureAtlasTest, AtlasIsRetainedByItsRenderersAndUnloadedAfterTheLast) {
    // The collection comes first because both renderers retain it as they are activated. The count
    // is 2 before a frame has run.
    tmTextureCollectionPlatform* collection = MakeCollection(SD);
    tmTextureRender* first = MakeRender("left");
    tmTextureRender* second = MakeRender("right");
    EXPECT_EQ(collection->RetainCount(), 2);
    ASSERT_NE(collection->Atlas(), nullptr);
    // Like the other Refs in these tests, this one only watches. It turns null when the texture is
    // destroyed.
    Engine::Ref<Engine::Texture2D> atlas = collection->Atlas();
    EXPECT_EQ(atlas->Width(), 2);

    // The same renderer added again counts once.
    collection->AddRenderer(first);
    EXPECT_EQ(collection->RetainCount(), 2);

    harness.Step();
    ASSERT_NE(first->SharedMaterial(), nullptr);
    // Both renderers end up with one material, although they show different parts of the atlas.
    EXPECT_EQ(first->SharedMaterial(), second->SharedMaterial());
    EXPECT_EQ(first->SharedMaterial()->MainTexture(), atlas.Get());

    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(collection->RetainCount(), 1);
    harness.Step();
    EXPECT_EQ(collection->Atlas(), atlas.Get());

    // Released and needed again within one frame: the atlas stays.
    second->GetGameObject()->SetActive(false);
    // A count of zero only marks the atlas for unloading. The unload itself waits for a later
    // frame, which leaves time to retain it again.
    EXPECT_TRUE(collection->IsUnloading());
    second->GetGameObject()->SetActive(true);
    harness.Step();
    EXPECT_EQ(collection->Atlas(), atlas.Get());

    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(collection->RetainCount(), 0);
    harness.Step(2);
    EXPECT_EQ(collection->Atlas(), nullptr);
    // The shared material outlives the atlas, so its texture slot has to be cleared as well, or it
    // would refer to a destroyed texture.
    EXPECT_EQ(first->SharedMaterial()->MainTexture(), nullptr);
    EXPECT_EQ(atlas.Get(), nullptr);
}

TEST_F(TextureAtlasTest, AtlasStaysWhenUnloadingIsOff) {
    // Releasing still brings the count down to 0 below; only the unload that would follow is
    // skipped.
    settings->isAtlasesUnloadEnabled = false;
    tmTextureCollectionPlatform* collection = MakeCollection(SD);
    tmTextureRender* render = MakeRender("left");
    render->GetGameObject()->SetActive(false);
    harness.Step(2);
    EXPECT_EQ(collection->RetainCount(), 0);
    EXPECT_NE(collection->Atlas(), nullptr);
}

TEST_F(TextureAtlasTest, AsyncAtlasReachesTheMaterialsWhenItArrives) {
    // Immediate loading is turned off before a renderer exists, since activation is what starts
    // the load.
    settings->isImmediateTextureLoadEnabled = false;
    // A resource atlas arrives on a later frame.
    const std::filesystem::path root = harness.DataFolder() / "AtlasResources";
    std::filesystem::create_directories(root / "Atlases");
    ASSERT_TRUE(Engine::Files::WriteAllBytes((root / "Atlases/ui.png").string(),
                                             EngineTests::MakePng(2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255})));
    Engine::Resources::AddRoot(root.string(), Engine::RootOrder::First);
    tmTextureCollectionPlatform* collection = MakeCollection(SD);
    // The collection is redirected from the streaming assets to the resource root before anything
    // retains it. The resource path carries no extension, while the file on disk is ui.png.
    collection->useStreamingAssets = false;
    collection->assetPath = "Atlases/ui";

    tmTextureRender* render = MakeRender("left");
    // This count is static, so it covers collections in general and not just this one. It must
    // return to 0 once the atlas is there.
    EXPECT_EQ(tmTextureCollectionPlatform::CollectionWaitingForLoadCount(), 1);
    EXPECT_TRUE(TextureCache::HasIncompleteDownloads());
    // Arrival is polled for at most 10 frames because the exact frame is not fixed.
    ASSERT_TRUE(harness.StepUntil([&] { return collection->Atlas() != nullptr; }, 10));
    EXPECT_EQ(tmTextureCollectionPlatform::CollectionWaitingForLoadCount(), 0);
    // One more frame lets the arrived atlas reach the material.
    harness.Step();
    EXPECT_EQ(render->SharedMaterial()->MainTexture(), collection->Atlas());
    Engine::Resources::RemoveRoot(root.string());
}

// ---------------------------------------------------------------------------
// Meshes and materials
// ---------------------------------------------------------------------------

TEST_F(TextureAtlasTest, RenderDrawsItsMeshWithUvsInItsTexturesRectangle) {
    MakeCollection(SD);
    // One authored mesh goes to three renderers, two of them on the same texture, to show which of
    // them share a remapped copy.
    Engine::Mesh* quad = Quad();
    tmTextureRender* left = MakeRender("left", quad);
    tmTextureRender* right = MakeRender("right", quad);
    tmTextureRender* again = MakeRender("right", quad);
    harness.Step();
    const Engine::Mesh* drawn = right->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, quad);
    // The right texture occupies u from 0.5 to 1 over the full height, so u = 0 becomes 0.5, u = 1
    // stays 1 and v does not change.
    EXPECT_EQ(drawn->Uv(), (std::vector<Vector2>{{0.5f, 0}, {1, 0}, {0.5f, 1}, {1, 1}}));
    EXPECT_EQ(left->SharedMesh()->Uv()[3], Vector2(0.5f, 1));
    // The authored mesh is left as it was, and one remapped copy serves every renderer alike.
    EXPECT_EQ(quad->Uv()[3], Vector2(1, 1));
    // Copies are shared per authored mesh and texture: the two "right" renderers get the same one,
    // while "left" needs its own.
    EXPECT_EQ(again->SharedMesh(), right->SharedMesh());
    EXPECT_NE(left->SharedMesh(), right->SharedMesh());
}

TEST_F(TextureAtlasTest, SharedMaterialIsMadeOncePerKey) {
    tmTextureCollectionPlatform* main = MakeCollection(SD);
    tmTextureCollectionPlatform* lightmap = MakeCollection(SD, "light");
    Engine::Material* first = nullptr;
    Engine::Material* second = nullptr;
    // The return value says whether a material was made by this call. The last argument receives
    // the material either way.
    EXPECT_TRUE(manager->GetSharedMaterial(material, main, lightmap, "key", first));
    EXPECT_FALSE(manager->GetSharedMaterial(material, main, lightmap, "key", second));
    EXPECT_EQ(first, second);
    // The shared material is a copy, so atlas textures are never written into the authored one.
    EXPECT_NE(first, material);
    EXPECT_EQ(first->LightmapTexture(), nullptr); // nothing retained the lightmap atlas yet

    // Raising the count from 0 loads the atlas and hands it to materials that already exist. The
    // main collection is still not retained, so its slot stays empty.
    lightmap->SetRetainCount(1);
    EXPECT_EQ(first->LightmapTexture(), lightmap->Atlas());
    EXPECT_EQ(first->MainTexture(), nullptr);
    // Without a source material the call fails and also overwrites `second`, which held the shared
    // material until now.
    EXPECT_FALSE(manager->GetSharedMaterial(nullptr, main, nullptr, "other", second));
    EXPECT_EQ(second, nullptr);
}

// Instead of remapping a mesh, this render expresses the rectangle through the material. The right
// texture {0.5, 0, 0.5, 1} becomes offset (0.5, 0) and scale (0.5, 1).
TEST_F(TextureAtlasTest, ParticleMaterialCarriesThePlacementAsOffsetAndScale) {
    tmTextureCollectionPlatform* collection = MakeCollection(SD);
    Engine::GameObject* object = Engine::GameObject::Create("particles");
    auto* render = object->AddComponent<tmParticleSystemRender>();
    render->mainTextureID = "right";
    render->useRenderQueue = true;
    render->renderQueue = 3100;
    Engine::Material* right = render->MaterialInstance(material, collection, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    EXPECT_EQ(right->GetTextureScale("_MainTex"), Vector2(0.5f, 1));
    EXPECT_EQ(right->RenderQueue(), 3100);
    EXPECT_EQ(right->Name(), "Atlas_ui");
    // Asking again with unchanged settings returns the same instance.
    EXPECT_EQ(render->MaterialInstance(material, collection, nullptr), right);
    // Offset and scale belong to the material, so another texture of the same atlas needs another
    // instance.
    render->mainTextureID = "left";
    Engine::Material* left = render->MaterialInstance(material, collection, nullptr);
    EXPECT_NE(left, right);
    EXPECT_EQ(left->GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST_F(TextureAtlasTest, BatchRenderCountsTheUsersOfAGpuOnlyMesh) {
    MakeCollection(SD);
    Engine::Ref<Engine::Mesh> baked = Quad("baked");
    // From here on the vertex data cannot be read back on the CPU. Only such meshes are counted
    // and unloaded by tmBatchRender.
    baked->MarkNoLongerReadable();
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* object = Engine::GameObject::Create("baked " + std::to_string(i));
        // The filter holds its mesh before tmBatchRender is added to the active object. The count
        // of 2 is checked right after the loop, with no frame in between.
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(baked.Get());
        object->AddComponent<Engine::MeshRenderer>();
        auto* render = object->AddComponent<tmBatchRender>();
        render->material = material;
        render->mainTexCollectionGUID = UI_GUID;
        objects.push_back(object);
    }
    EXPECT_EQ(tmBatchRender::MeshRetainCount(baked.Get()), 2);
    objects[0]->SetActive(false);
    EXPECT_EQ(tmBatchRender::MeshRetainCount(baked.Get()), 1);
    EXPECT_NE(baked.Get(), nullptr);
    objects[1]->SetActive(false);
    // The mesh goes as soon as its last user is switched off, without waiting for a frame.
    EXPECT_EQ(baked.Get(), nullptr);

    // A readable mesh is nobody's to unload.
    Engine::Ref<Engine::Mesh> readable = Quad("readable");
    // The filter's former mesh is gone, so the object gets a new one before it is switched on
    // again.
    objects[0]->GetComponent<Engine::MeshFilter>()->SetSharedMesh(readable.Get());
    objects[0]->SetActive(true);
    objects[0]->SetActive(false);
    EXPECT_EQ(tmBatchRender::MeshRetainCount(readable.Get()), 0);
    EXPECT_NE(readable.Get(), nullptr);
}

// ---------------------------------------------------------------------------
// Batching
// ---------------------------------------------------------------------------

class TextureBatchingTest : public TextureAtlasTest {
protected:
    // The base constructor has already run, so `settings` is valid here. Batching and its manager
    // must be ready before a piece is activated, because activation is when a piece is given its
    // instance.
    TextureBatchingTest() {
        settings->batching = true;
        batching = Engine::GameObject::Create("tmBatchingManager")->AddComponent<tmBatchingManager>();
        root = Engine::GameObject::Create("root")->GetTransform();
    }
    // A batch object under the root at `position`, drawing `mesh`.
    tmBatchObject* Piece(const Vector3& position, Engine::Mesh* mesh, Engine::Material* with) {
        // The root stays at the origin, so the local position is also the world position. Mesh,
        // material and root are all set before activation, which sorts the piece by them.
        Engine::GameObject* object = Engine::GameObject::Create("piece");
        object->GetTransform()->SetParent(root, false);
        object->GetTransform()->SetLocalPosition(position);
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(with);
        object->SetActive(false);
        auto* piece = object->AddComponent<tmBatchObject>();
        piece->root = root;
        object->SetActive(true);
        return piece;
    }
    // The same for a skinned object bound to one bone of its own.
    tmBatchObject* SkinnedPiece(const Vector3& position, Engine::Mesh* mesh, Engine::Material* with) {
        Engine::GameObject* object = Engine::GameObject::Create("skinned piece");
        object->GetTransform()->SetParent(root, false);
        object->GetTransform()->SetLocalPosition(position);
        // The bone is a child without an offset of its own, so it sits exactly at the piece's
        // position and combined vertices move just as they do for a plain piece.
        Engine::GameObject* bone = Engine::GameObject::Create("bone");
        bone->GetTransform()->SetParent(object->GetTransform(), false);
        auto* skinned = object->AddComponent<Engine::SkinnedMeshRenderer>();
        skinned->SetSharedMesh(mesh);
        skinned->SetSharedMaterial(with);
        skinned->SetBones({bone->GetTransform()});
        object->SetActive(false);
        auto* piece = object->AddComponent<tmBatchObject>();
        piece->root = root;
        object->SetActive(true);
        return piece;
    }
    // Works only for pieces made by SkinnedPiece: it expects a skinned renderer with at least one
    // bone.
    static Engine::Transform* BoneOf(const tmBatchObject* piece) {
        return piece->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->Bones()[0].Get();
    }

    tmBatchingManager* batching = nullptr;
    Engine::Transform* root = nullptr;
};

TEST_F(TextureBatchingTest, PiecesOfOneRootAndMaterialDrawAsOneMesh) {
    Engine::Mesh* quad = Quad();
    tmBatchObject* a = Piece({0, 0, 0}, quad, material);
    tmBatchObject* b = Piece({5, 0, 0}, quad, material);
    tmBatchObject* c = Piece({0, 3, 0}, quad, material);
    // The type is picked from the piece itself: a small quad on a plain renderer is dynamic,
    // whereas the large mesh in the vertex limit test comes out static.
    ASSERT_EQ(a->batchingType, tmBatchingType::Dynamic);
    ASSERT_NE(a->BatchInstance(), nullptr);
    EXPECT_EQ(b->BatchInstance(), a->BatchInstance());
    // Activation has only assigned the instance. Flushing builds the combined mesh now, without
    // running a frame.
    batching->Flush(0);

    tmBatchedInstance* instance = a->BatchInstance();
    const Engine::Mesh* combined = instance->CombinedMesh();
    ASSERT_NE(combined, nullptr);
    // Three quads give 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
    ASSERT_EQ(combined->VertexCount(), 12);
    EXPECT_EQ(combined->Triangles().size(), 18u);
    // Vertices are laid out piece by piece: a has 0 to 3, b has 4 to 7 and c has 8 to 11. Entry 7
    // is b's corner (1, 1) plus (5, 0), and entry 11 is c's corner plus (0, 3).
    EXPECT_EQ(combined->Vertices()[4 + 3], Vector3(6, 1, 0));  // b's far corner, moved by b's place
    EXPECT_EQ(combined->Vertices()[8 + 3], Vector3(1, 4, 0));
    // Indices are shifted by the vertices that come before the piece, so b's first index 0 becomes
    // 4.
    EXPECT_EQ(combined->Triangles()[6], 4);
    EXPECT_TRUE(a->IsBatched());
    // The piece's own renderer is off while the instance draws it; otherwise it would be drawn
    // twice.
    EXPECT_FALSE(a->GetGameObject()->GetComponent<Engine::MeshRenderer>()->Enabled());

    // A piece that leaves gets its own renderer back, and the instance is rebuilt from the
    // remaining two.
    b->GetGameObject()->SetActive(false);
    batching->Flush(0);
    EXPECT_EQ(instance->CombinedMesh()->VertexCount(), 8);
    EXPECT_TRUE(b->GetGameObject()->GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(c->BatchInstance(), instance);

    // Another material goes to an instance of its own.
    Engine::Material* other = Engine::Material::Create("Unlit/Texture");
    tmBatchObject* d = Piece({0, 0, 0}, quad, other);
    EXPECT_NE(d->BatchInstance(), instance);
    // The table holds one entry for each of the two materials used under this root.
    EXPECT_EQ(batching->BatchTable().size(), 2u);
}

TEST_F(TextureBatchingTest, SkinnedPiecesCombineWithTheirBonesApartFromPlainOnes) {
    Engine::Mesh* quad = Quad();
    tmBatchObject* a = SkinnedPiece({0, 0, 0}, quad, material);
    tmBatchObject* b = SkinnedPiece({5, 0, 0}, quad, material);
    tmBatchObject* plain = Piece({0, 0, 0}, quad, material);
    // The renderer on the object decides: a skinned one makes the piece a skinning piece, whatever
    // the size of its mesh.
    EXPECT_EQ(a->batchingType, tmBatchingType::Skinning);
    EXPECT_EQ(plain->batchingType, tmBatchingType::Dynamic);
    auto* instance = dynamic_cast<tmSkinnedBatchedInstance*>(a->BatchInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(b->BatchInstance(), instance);
    // Root and material are the same as for the skinned pieces, yet the plain one must not join
    // their instance.
    EXPECT_EQ(dynamic_cast<tmSkinnedBatchedInstance*>(plain->BatchInstance()), nullptr);
    batching->Flush(0);

    const auto* drawn = instance->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(instance->CombinedMesh(), nullptr);
    EXPECT_EQ(drawn->SharedMesh(), instance->CombinedMesh());
    EXPECT_EQ(drawn->SharedMaterial(), material);
    ASSERT_EQ(instance->CombinedMesh()->VertexCount(), 8);
    EXPECT_EQ(instance->CombinedMesh()->Vertices()[4 + 3], Vector3(6, 1, 0));
    ASSERT_EQ(instance->Bones().size(), 2u);
    // The instance lists the bones in the order of its pieces. A piece's offset is where its own
    // bones begin in that list, so b, after a's single bone, has offset 1.
    EXPECT_EQ(instance->Bones()[0].Get(), BoneOf(a));
    EXPECT_EQ(instance->Bones()[1].Get(), BoneOf(b));
    EXPECT_EQ(instance->BoneOffset(b), 1);
    EXPECT_EQ(drawn->Bones().size(), 2u);
    EXPECT_EQ(drawn->RootBone(), instance->GetTransform());
    EXPECT_FALSE(a->PartRenderer()->Enabled());
    EXPECT_EQ(plain->BatchInstance()->CombinedMesh()->VertexCount(), 4);

    b->GetGameObject()->SetActive(false);
    batching->Flush(0);
    EXPECT_EQ(instance->CombinedMesh()->VertexCount(), 4);
    EXPECT_EQ(instance->Bones().size(), 1u);
    // An offset of -1 means the piece is not part of this instance.
    EXPECT_EQ(instance->BoneOffset(b), -1);
    EXPECT_TRUE(b->PartRenderer()->Enabled());
}

TEST_F(TextureBatchingTest, SkinnedAtlasRenderDrawsItsRemappedMeshAndBatchesSkinned) {
    MakeCollection(SD);
    Engine::GameObject* object = Engine::GameObject::Create("skinned render");
    object->GetTransform()->SetParent(root, false);
    // The skinned renderer is in place before tmTextureRender is activated, so the remapped mesh
    // goes to it and not to a mesh filter.
    auto* skinned = object->AddComponent<Engine::SkinnedMeshRenderer>();
    object->SetActive(false);
    auto* render = object->AddComponent<tmTextureRender>();
    render->mesh = Quad();
    render->material = material;
    render->mainTexCollectionGUID = UI_GUID;
    render->mainTextureID = "right";
    object->SetActive(true);
    harness.Step();

    ASSERT_NE(skinned->SharedMesh(), nullptr);
    // The mesh reported by the render and the one on the renderer are the same remapped copy.
    EXPECT_EQ(render->RenderSharedMesh(), skinned->SharedMesh());
    EXPECT_EQ(skinned->SharedMesh()->Uv(), (std::vector<Vector2>{{0.5f, 0}, {1, 0}, {0.5f, 1}, {1, 1}}));
    ASSERT_NE(skinned->SharedMaterial(), nullptr);
    EXPECT_NE(skinned->SharedMaterial()->MainTexture(), nullptr);
    // The test adds no batch object; the render attaches one itself because batching is on.
    tmBatchObject* piece = object->GetComponent<tmBatchObject>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->batchingType, tmBatchingType::Skinning);
    EXPECT_NE(dynamic_cast<tmSkinnedBatchedInstance*>(piece->BatchInstance()), nullptr);
}

TEST_F(TextureBatchingTest, InstancesStayBelowTheVertexLimit) {
    Engine::Mesh* large = Engine::Mesh::Create("large");
    // Either mesh fits an instance alone, but both together would make 80000 vertices, which is
    // over the limit. The second piece therefore opens a new instance, although root and material
    // match.
    large->SetVertices(std::vector<Vector3>(40000));
    tmBatchObject* first = Piece({0, 0, 0}, large, material);
    tmBatchObject* second = Piece({0, 0, 0}, large, material);
    EXPECT_EQ(first->batchingType, tmBatchingType::Static);
    ASSERT_NE(first->BatchInstance(), nullptr);
    ASSERT_NE(second->BatchInstance(), nullptr);
    EXPECT_NE(first->BatchInstance(), second->BatchInstance());

    // One instance per frame at the per-frame limit.
    EXPECT_TRUE(first->BatchInstance()->IsModified());
    harness.Step();
    // The two flags must differ: one frame rebuilds exactly one of the instances, and the test
    // leaves open which one.
    EXPECT_NE(first->BatchInstance()->IsModified(), second->BatchInstance()->IsModified());
    harness.Step();
    EXPECT_FALSE(second->BatchInstance()->IsModified());
}

TEST_F(TextureBatchingTest, InvalidObjectsAreRefusedWithTheirReason) {
    Engine::LogCapture log;
    // In the logged reason, True marks what is missing. This piece has a mesh but no material, so
    // only the material flag is set.
    tmBatchObject* noMaterial = Piece({0, 0, 0}, Quad(), nullptr);
    EXPECT_EQ(noMaterial->BatchInstance(), nullptr);
    EXPECT_TRUE(log.Contains("invalid batch object : piece  reason: instance:False, mesh:False, material:True"));
    // A null object is refused with a return value of false, and now the instance flag is the one
    // that is set.
    EXPECT_FALSE(batching->BatchObject(nullptr, root, false));
    EXPECT_TRUE(log.Contains("reason: instance:True"));
}

TEST_F(TextureBatchingTest, StaticBatchBakesAndRemovesThePieces) {
    // With batching off, activation gives the pieces no instance. They wait until StaticBatch
    // collects them from the root explicitly.
    settings->batching = false;
    Engine::Mesh* large = Engine::Mesh::Create("big");
    std::vector<Vector3> vertices(1500, Vector3(1, 0, 0));
    large->SetVertices(std::move(vertices));
    // Baking destroys its source pieces, so Refs are used here, which turn null instead of
    // dangling.
    Engine::Ref<tmBatchObject> a = Piece({0, 0, 0}, large, material);
    Engine::Ref<tmBatchObject> b = Piece({0, 2, 0}, large, material);
    Engine::Ref<tmBatchObject> small = Piece({0, 0, 0}, Quad(), material);
    EXPECT_EQ(a->BatchInstance(), nullptr);

    batching->StaticBatch(root);
    // The pieces are gone only after a frame has run.
    harness.Step();
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    // A quad of 4 vertices is too small to be baked and stays in the scene, unlike the pieces of
    // 1500.
    EXPECT_NE(small.Get(), nullptr);
    std::vector<tmBatchedInstance*> instances = root->GetGameObject()->GetComponentsInChildren<tmBatchedInstance>();
    ASSERT_EQ(instances.size(), 1u);
    const Engine::Mesh* baked = instances[0]->CombinedMesh();
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->VertexCount(), 3000);
    // The second piece starts right after the first 1500 vertices. Its vertex (1, 0, 0) moves by
    // (0, 2, 0) to (1, 2, 0), so positions are baked relative to the root.
    EXPECT_EQ(baked->Vertices()[1500], Vector3(1, 2, 0));
    // The name joins the root's name and the number of baked vertices, 2 * 1500.
    EXPECT_EQ(baked->Name(), "root_tmBatchedInstance_3000");
}

TEST_F(TextureBatchingTest, InstanceMovesAgainstItsForwardAxis) {
    tmBatchObject* piece = Piece({0, 0, 0}, Quad(), material);
    tmBatchedInstance* instance = piece->BatchInstance();
    // The instance is placed at the origin without rotation, so its forward axis is +z and a
    // distance of 2.5 ends at z = -2.5.
    instance->GetTransform()->SetPosition({0, 0, 0});
    instance->UpdatePosition(2.5f);
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(0, 0, -2.5f));
}

} // namespace
