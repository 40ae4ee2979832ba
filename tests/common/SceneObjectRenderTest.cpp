// Drawing an object's meshes at once with SceneObjectExtension::Render, offscreen: the
// object is placed, turned and scaled as asked wherever it stands in the scene, its parts
// keep their offsets, and a replacement shader is worn only while drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/extensions/SceneObjectExtension.h"
#include "engine/render/Texture2D.h"
#include "render/RenderFixture.h"

namespace {

using namespace RenderTest;

class SceneObjectRender : public OffscreenFixture {
protected:
    // A red square at world x = 50 with a green child square one unit to its right; far
    // away from what the camera sees.
    void SetUp() override {
        OffscreenFixture::SetUp();
        camera = MakeCamera(Color(0, 0, 0, 1), 2.0f);
        red = MakeQuad(kRed, Vector3(50, 0, 0))->GetGameObject();
        GameObject* green = MakeQuad(kGreen, Vector3(51, 0, 0))->GetGameObject();
        green->GetTransform()->SetParent(red->GetTransform(), true);
    }

    // Clears the screen and sets the camera's view, as a camera's own drawing would.
    void Begin() {
        RenderBackend& backend = Graphics::Backend();
        backend.SetRenderTarget(nullptr);
        backend.SetViewport(0, 0, kSize, kSize);
        backend.Clear(true, true, Color(0, 0, 0, 1));
        backend.SetViewProjection(camera->WorldToCameraMatrix(), camera->ProjectionMatrix(), camera->GetTransform()->Position());
    }

    // Writes the screen to /tmp when VELMORA_RENDER_DUMP is set, to look at.
    void Dump(const std::string& name) {
        if (!std::getenv("VELMORA_RENDER_DUMP")) return;
        std::vector<Color32> pixels(kSize * kSize);
        Graphics::Backend().ReadPixels(0, 0, kSize, kSize, pixels.data());
        Texture2D picture(kSize, kSize);
        picture.SetPixels32(pixels);
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        std::ofstream("/tmp/" + name + ".png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    // 16 pixels per unit, x = 0 at pixel 32.
    static int Px(float x) { return static_cast<int>(32 + x * 16); }

    Camera* camera = nullptr;
    GameObject* red = nullptr;
};

TEST_F(SceneObjectRender, DrawsTheObjectWhereAskedAndItsPartsAtTheirOffsets) {
    Begin();
    SceneObjectExtension::Render(red, Vector3(0, 0, 0), Quaternion::Identity());
    Dump("render_at_origin");
    EXPECT_TRUE(Near(Pixel(Px(0), 32), kRed));
    EXPECT_TRUE(Near(Pixel(Px(1), 32), kGreen));
    EXPECT_TRUE(Near(Pixel(Px(-1.25f), 32), kBlack));
    EXPECT_TRUE(Near(Pixel(Px(0), Px(1)), kBlack));
    // The engine's meshes have one sub-mesh: another index draws nothing.
    const auto* renderer = red->GetComponent<MeshRenderer>();
    EXPECT_FALSE(Graphics::DrawMeshNow(*red->GetComponent<MeshFilter>()->SharedMesh(), *renderer->SharedMaterial(), Matrix4x4::Identity(), 1));
}

TEST_F(SceneObjectRender, ScaleAndRotationApplyToThePartsNotToTheirOffsets) {
    Begin();
    SceneObjectExtension::Render(red, Vector3(-0.5f, 0, 0), Quaternion::Euler(0, 0, 45), Vector3(2, 2, 2));
    Dump("render_scaled_turned");
    // The red square, twice as large and turned by 45 degrees, around x = -0.5: its corner
    // reaches about 1.41 units out along the axes.
    EXPECT_TRUE(Near(Pixel(Px(-0.5f), Px(1.2f)), kRed));
    EXPECT_TRUE(Near(Pixel(Px(-0.5f - 1.2f), 32), kRed));
    // The green part one unit to the right (the offset is not scaled), drawn after the red.
    EXPECT_TRUE(Near(Pixel(Px(0.5f), 32), kGreen));
    EXPECT_TRUE(Near(Pixel(Px(1.6f), 32), kGreen));
    EXPECT_TRUE(Near(Pixel(Px(-0.5f), Px(-1.6f)), kBlack));
}

TEST_F(SceneObjectRender, SkinnedPartsDrawInTheirBindPoseBeforeTheMeshFilters) {
    // A blue skinned part above the red square, overlapping its top quarter.
    GameObject* skinnedPart = GameObject::Create("Skinned");
    skinnedPart->GetTransform()->SetPosition(Vector3(50, 0.75f, 0));
    skinnedPart->GetTransform()->SetParent(red->GetTransform(), true);
    auto* skinned = skinnedPart->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(SquareMesh(1.0f, kBlue));
    skinned->SetSharedMaterial(Material::Create("Unlit/VertexColor"));
    skinned->SetBones({skinnedPart->GetTransform()});

    Begin();
    SceneObjectExtension::Render(red, Vector3(0, 0, 0), Quaternion::Identity());
    Dump("render_skinned");
    EXPECT_TRUE(Near(Pixel(Px(0), Px(1)), kBlue));
    // Where the two overlap the mesh filter's square, drawn later, shows.
    EXPECT_TRUE(Near(Pixel(Px(0), Px(0.375f)), kRed));
    EXPECT_TRUE(Near(Pixel(Px(1), 32), kGreen));
    EXPECT_TRUE(SceneObjectExtension::smrList().empty());
}

TEST_F(SceneObjectRender, ReplacementShaderIsWornOnlyWhileDrawing) {
    Shader* solid = Shader::Find("Unlit/Color");
    ASSERT_NE(solid, nullptr);
    Material* material = red->GetComponent<MeshRenderer>()->SharedMaterial();
    material->SetColor("_Color", Color(0, 0, 1, 1));
    Shader* own = material->Shader();
    SceneObjectExtension::replaceShader() = solid;
    Begin();
    SceneObjectExtension::Render(red, Vector3(0, 0, 0), Quaternion::Identity());
    SceneObjectExtension::replaceShader() = nullptr;
    Dump("render_replaced");
    EXPECT_TRUE(Near(Pixel(Px(0), 32), kBlue));
    EXPECT_TRUE(Near(Pixel(Px(1), 32), Color32{255, 255, 255, 255})) << "the green part wears it too, with its default colour";
    EXPECT_EQ(material->Shader(), own);
    EXPECT_TRUE(SceneObjectExtension::mfList().empty());
    SceneObjectExtension::Render(nullptr, Vector3(), Quaternion::Identity());
}

} // namespace
