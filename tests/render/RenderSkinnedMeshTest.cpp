// The skinned mesh renderer: a camera draws its own mesh in the bind pose at its object,
// whatever its bones do, and its bounds follow the mesh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace RenderTest {
namespace {

using RenderSkinnedMesh = OffscreenFixture;

// 16 pixels per unit with the camera of size 2, x = 0 at pixel 32.
int Px(float x) { return static_cast<int>(32 + x * 16); }

TEST_F(RenderSkinnedMesh, DrawsItsMeshInTheBindPoseAtItsObject) {
    MakeCamera(Color(0, 0, 0, 1), 2.0f);
    GameObject* object = GameObject::Create("Skinned");
    object->GetTransform()->SetPosition(Vector3(1, 0, 0));
    GameObject* bone = GameObject::Create("Bone");
    bone->GetTransform()->SetParent(object->GetTransform(), false);
    auto* skinned = object->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(SquareMesh(1.0f, kRed));
    skinned->SetSharedMaterial(Material::Create("Unlit/VertexColor"));
    skinned->SetBones({bone->GetTransform()});
    skinned->SetRootBone(bone->GetTransform());
    // Bones do not deform the drawing.
    bone->GetTransform()->SetLocalPosition(Vector3(-1.5f, 0, 0));
    bone->GetTransform()->SetLocalScale(Vector3(3, 3, 3));

    harness->Step();
    if (std::getenv("VELMORA_RENDER_DUMP")) {
        std::vector<Color32> pixels(kSize * kSize);
        Graphics::Backend().ReadPixels(0, 0, kSize, kSize, pixels.data());
        Texture2D picture(kSize, kSize);
        picture.SetPixels32(pixels);
        const std::vector<std::uint8_t> png = picture.EncodeToPNG();
        std::ofstream("/tmp/skinned_bind_pose.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    EXPECT_TRUE(Near(Pixel(Px(1), 32), kRed));
    EXPECT_TRUE(Near(Pixel(Px(0.2f), 32), kBlack));
    EXPECT_TRUE(Near(Pixel(Px(-0.5f), 32), kBlack));
    EXPECT_EQ(skinned->Bones().size(), 1u);
    EXPECT_EQ(skinned->RootBone(), bone->GetTransform());
    EXPECT_NEAR(skinned->Bounds().center.x, 1.0f, 1e-6f);

    // Without a mesh nothing is drawn; a destroyed bone reads as null.
    skinned->SetSharedMesh(nullptr);
    Object::DestroyImmediate(bone);
    harness->Step();
    EXPECT_TRUE(Near(Pixel(Px(1), 32), kBlack));
    EXPECT_EQ(skinned->Bones()[0].Get(), nullptr);
    EXPECT_EQ(skinned->RootBone(), nullptr);
}

} // namespace
} // namespace RenderTest
