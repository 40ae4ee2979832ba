// Two atlas renderers as the screen shows them, drawn offscreen: each quad shows only its own
// texture's half of a red and blue atlas, through one shared material.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ArtworksTestSupport.h"
#include "artworks/tmManager.h"
#include "artworks/tmSettings.h"
#include "artworks/tmTextureCollection.h"
#include "artworks/tmTextureRender.h"
#include "engine/ResourcesTestImages.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/RenderFixture.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int kSize = 64;

class TextureAtlasRender : public ArtworksTesting::StreamingFixture {
protected:
    void SetUp() override {
        auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
        ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
        Engine::Graphics::SetBackend(std::move(backend));
        RenderTest::MakeOrthographicCamera(Engine::Color(0, 0, 0, 1));
    }
    void TearDown() override { Engine::Graphics::SetBackend(nullptr); }

    static Engine::Color32 Pixel(int x, int y) {
        Engine::Color32 pixel;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &pixel);
        return pixel;
    }
};

TEST_F(TextureAtlasRender, EachQuadShowsItsOwnPartOfTheAtlas) {
    const std::filesystem::path atlasFile = std::filesystem::path(streaming) / "Atlases/ui.png";
    std::filesystem::create_directories(atlasFile.parent_path());
    // 8 red texels, then 8 blue ones.
    std::vector<std::uint8_t> texels;
    for (int x = 0; x < 16; ++x) texels.insert(texels.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255), 255});
    ASSERT_TRUE(Engine::Files::WriteAllBytes(atlasFile.string(), EngineTests::MakePng(16, 1, 4, texels)));
    tmSettings* settings = tmSettings::Instance();
    settings->isImmediateTextureLoadEnabled = true;
    tmManager* manager = Engine::GameObject::Create("tmManager")->AddComponent<tmManager>();
    auto* collection = Engine::GameObject::Create("ui")->AddComponent<tmTextureCollectionPlatform>();
    collection->useStreamingAssets = true;
    collection->assetPath = "Atlases/ui.png";
    tmTextureDefenition left, right;
    left.textureGuid = "left";
    left.uv = {0, 0, 0.5f, 1};
    right.textureGuid = "right";
    right.uv = {0.5f, 0, 0.5f, 1};
    collection->textureDefenitions = {left, right};
    manager->RegisterCollection("ui", settings->currentPlatform, collection);

    // A quad from x0 to x0 + 1 over the whole height, UVs (0, 0) to (1, 1).
    Engine::Material* material = Engine::Material::Create("Unlit/Texture");
    std::vector<tmTextureRender*> renders;
    for (const auto& [x0, texture] : std::vector<std::pair<float, std::string>>{{-1.0f, "left"}, {0.0f, "right"}}) {
        Engine::Mesh* quad = Engine::Mesh::Create("quad");
        quad->SetVertices(std::vector<Vector3>{{x0, -1, 0}, {x0 + 1, -1, 0}, {x0, 1, 0}, {x0 + 1, 1, 0}});
        quad->SetUv(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        quad->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3});
        Engine::GameObject* object = Engine::GameObject::Create(texture);
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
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
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
        Engine::Graphics::CaptureScreenshot(std::string(folder) + "/atlas.png");

    ASSERT_EQ(renders[0]->SharedMaterial(), renders[1]->SharedMaterial());
    // Across most of each quad only its own half shows (filtering blends the last texel's edge).
    for (int x : {4, kSize / 4, kSize / 2 - 6}) {
        const Engine::Color32 onLeft = Pixel(x, kSize / 2);
        const Engine::Color32 onRight = Pixel(kSize - 1 - x, kSize / 2);
        EXPECT_GE(onLeft.r, 250) << x;
        EXPECT_LE(onLeft.b, 5) << x;
        EXPECT_LE(onRight.r, 5) << x;
        EXPECT_GE(onRight.b, 250) << x;
    }
}

} // namespace
