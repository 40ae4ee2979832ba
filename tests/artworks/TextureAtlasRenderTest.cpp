// Two atlas renderers as the screen shows them, drawn offscreen: each quad shows only its own
// texture's half of a red and blue atlas, through one shared material, also when the quads
// are skinned and drawn as one batched instance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/atlas/tmBatching.h"
#include "artworks/atlas/tmManager.h"
#include "artworks/atlas/tmSettings.h"
#include "artworks/atlas/tmSkinnedBatchedInstance.h"
#include "artworks/atlas/tmTextureCollection.h"
#include "artworks/atlas/tmTextureRender.h"
#include "engine/ResourcesTestImages.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/RenderFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// The target is square. World x = 0, where the two quads meet, falls at pixel column 32, so each
// quad covers 32 columns.
constexpr int kSize = 64;

// A test calls DrawTwoQuads once to build and draw its scene, then reads the result back through
// Pixel. The harness and the streaming folder come from the base fixture.
class TextureAtlasRender : public ArtworksTesting::StreamingFixture {
protected:
    void SetUp() override {
        // The backend stays in a local until it has been checked. A failed assertion returns from
        // SetUp before a null backend is installed, and gtest then skips the test body.
        auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
        RenderTest::MakeOrthographicCamera(Engine::Color(0, 0, 0, 1));
    }
    // The backend lives in static state, so without this reset it would carry over into the next
    // test.
    void TearDown() override { Engine::Graphics::SetBackend(nullptr); }

    // Binding the null target first makes the read come from the screen, whatever target was bound
    // last.
    static Engine::Color32 Pixel(int x, int y) {
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }

    // Two atlas renderers, each a quad from x0 to x0 + 1 over the whole height (UVs (0, 0)
    // to (1, 1)) showing one half of a red and blue atlas; on mesh filters, or on skinned
    // mesh renderers batched into one skinned instance. Drawn after two frames.
    std::vector<tmTextureRender*> DrawTwoQuads(bool skinned, const std::string& shot) {
        const std::filesystem::path atlasFile = std::filesystem::path(streaming) / "Atlases/ui.png";
        std::filesystem::create_directories(atlasFile.parent_path());
        // 8 red texels, then 8 blue ones.
        std::vector<std::uint8_t> texels;
        // Four bytes are appended per texel: x = 7 gives 255, 0, 0, 255 and x = 8 gives 0, 0, 255,
        // 255.
        for (int x = 0; x < 16; ++x) texels.insert(texels.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255), 255});
        EXPECT_TRUE(Engine::Files::WriteAllBytes(atlasFile.string(), EngineTests::MakePng(16, 1, 4, texels)));
        tmSettings* settings = tmSettings::Instance();
        // With immediate loading the atlas does not arrive on some later frame, so a fixed
        // two-frame step is enough before reading pixels.
        settings->isImmediateTextureLoadEnabled = true;
        // The flag is assigned in both cases, so a plain run does not depend on what the shared
        // settings held. It and the batching manager are in place before a renderer is switched
        // on.
        settings->batching = skinned;
        if (skinned) Engine::GameObject::Create("tmBatchingManager")->AddComponent<tmBatchingManager>();
        tmManager* manager = Engine::GameObject::Create("tmManager")->AddComponent<tmManager>();
        auto* collection = Engine::GameObject::Create("ui")->AddComponent<tmTextureCollectionPlatform>();
        collection->useStreamingAssets = true;
        collection->assetPath = "Atlases/ui.png";
        tmTextureDefenition left, right;
        left.textureGuid = "left";
        // The rectangle is x, y, width, height in atlas UVs. For the right texture a quad's u
        // becomes 0.5 + 0.5 * u, so 0 maps to 0.5 and 1 stays 1.
        left.uv = {0, 0, 0.5f, 1};
        right.textureGuid = "right";
        right.uv = {0.5f, 0, 0.5f, 1};
        collection->textureDefenitions = {left, right};
        manager->RegisterCollection("ui", settings->currentPlatform, collection);

        Engine::Material* material = Engine::Material::Create("Unlit/Texture");
        std::vector<tmTextureRender*> renders;
        for (const auto& [x0, texture] : std::vector<std::pair<float, std::string>>{{-1.0f, "left"}, {0.0f, "right"}}) {
            Engine::Mesh* quad = Engine::Mesh::Create("quad");
            // Corners run lower left, lower right, upper left, upper right, and the UVs below
            // follow the same order. The two triangles share the diagonal between corners 1 and 2.
            quad->SetVertices(std::vector<Vector3>{{x0, -1, 0}, {x0 + 1, -1, 0}, {x0, 1, 0}, {x0 + 1, 1, 0}});
            quad->SetUv(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
            quad->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3});
            Engine::GameObject* object = Engine::GameObject::Create(texture);
            if (skinned) {
                // The renderer gets no mesh here. tmTextureRender supplies it, and the kind of
                // renderer found on the object decides how it is batched.
                object->AddComponent<Engine::SkinnedMeshRenderer>();
            } else {
                object->AddComponent<Engine::MeshFilter>();
                object->AddComponent<Engine::MeshRenderer>();
            }
            // The object is off while the fields are filled, so activation sees the complete
            // setup. Switched on earlier, the render would start without a mesh, material or
            // texture ID.
            object->SetActive(false);
            auto* render = object->AddComponent<tmTextureRender>();
            render->mesh = quad;
            render->material = material;
            render->mainTexCollectionGUID = "ui";
            render->mainTextureID = texture;
            object->SetActive(true);
            renders.push_back(render);
        }
        harness.Step(2);
        // The screenshot is an optional aid for looking at the result. The checks do not depend on
        // it.
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
            Engine::Graphics::CaptureScreenshot(std::string(folder) + "/" + shot + ".png");
        return renders;
    }

    // Across most of each quad only its own half shows (filtering blends the last texel's edge).
    static void ExpectEachQuadShowsItsHalf() {
        // The columns read are 4, 16 and 26, mirrored to 59, 47 and 37. Eight texels over 32
        // pixels make 4 pixels per texel, so blending reaches about 2 pixels in from a quad's
        // edge, and these columns stay clear of it.
        for (int x : {4, kSize / 4, kSize / 2 - 6}) {
            const Engine::Color32 onLeft = Pixel(x, kSize / 2);
            const Engine::Color32 onRight = Pixel(kSize - 1 - x, kSize / 2);
            EXPECT_GE(onLeft.r, 250) << x;
            EXPECT_LE(onLeft.b, 5) << x;
            EXPECT_LE(onRight.r, 5) << x;
            EXPECT_GE(onRight.b, 250) << x;
        }
    }
};

TEST_F(TextureAtlasRender, EachQuadShowsItsOwnPartOfTheAtlas) {
    const std::vector<tmTextureRender*> renders = DrawTwoQuads(false, "atlas");
    // Both renderers use one material, so only the remapped UVs can make the quads differ.
    ASSERT_EQ(renders[0]->SharedMaterial(), renders[1]->SharedMaterial());
    ExpectEachQuadShowsItsHalf();
}

TEST_F(TextureAtlasRender, SkinnedQuadsBatchedIntoOneInstanceShowTheirOwnParts) {
    const std::vector<tmTextureRender*> renders = DrawTwoQuads(true, "atlas_skinned");
    // No tmBatchObject was added by the test; the atlas render brought it along when batching was
    // on.
    const tmBatchObject* piece = renders[0]->GetGameObject()->GetComponent<tmBatchObject>();
    ASSERT_NE(piece, nullptr);
    auto* instance = dynamic_cast<tmSkinnedBatchedInstance*>(piece->BatchInstance());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(renders[1]->GetGameObject()->GetComponent<tmBatchObject>()->BatchInstance(), instance);
    // Only the instance draws: both parts' own renderers are hidden.
    EXPECT_FALSE(renders[0]->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->Enabled());
    EXPECT_FALSE(renders[1]->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->Enabled());
    ASSERT_NE(instance->CombinedMesh(), nullptr);
    // Two quads of 4 vertices each.
    EXPECT_EQ(instance->CombinedMesh()->VertexCount(), 8);
    ExpectEachQuadShowsItsHalf();
}


} // namespace
