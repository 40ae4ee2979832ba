// A camera image pass: the camera's image goes through an effect on its object, which
// blits it into the target with a material of its own.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"

namespace RenderTest {
namespace {

// Copies the camera image with its red and blue swapped.
class SwapChannels : public Behaviour, public CameraImageEffect {
public:
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        if (!material) {
            material = Material::Create(Shader::CreateFromSource("Test/Swap", R"(
#ztest always
#zwrite off
#cull off
uniform sampler2D _MainTex;
uniform float _Strength;
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec2 v_Uv;
void main() { v_Uv = a_TexCoord0; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }
#fragment
in vec2 v_Uv;
out vec4 fragColor;
void main() { vec4 c = texture(_MainTex, v_Uv); fragColor = vec4(c.b * _Strength, c.g, c.r, 1.0); }
)"));
            material->SetFloat("_Strength", 1.0f);
        }
        ++passes;
        Graphics::Blit(source, destination, material);
    }
    Material* material = nullptr;
    int passes = 0;
};

using RenderImageEffect = OffscreenFixture;

TEST_F(RenderImageEffect, Effect_ReworksTheCameraImageBeforeItReachesTheScreen) {
    Camera* camera = MakeCamera(Color::Black());
    MakeQuad(kRed, Vector3(), 2.0f);
    auto* effect = camera->GetGameObject()->AddComponent<SwapChannels>();
    harness->Step();
    EXPECT_EQ(effect->passes, 1);
    EXPECT_TRUE(Near(Center(), kBlue));
    effect->SetEnabled(false);
    harness->Step();
    EXPECT_EQ(effect->passes, 1) << "a disabled effect is not run";
    EXPECT_TRUE(Near(Center(), kRed));
}

// An overlay camera with an effect over the right half of the screen: the effect works on
// the image the camera below left there, and its output lands in the camera's rectangle
// only, so the left half keeps the camera below.
TEST_F(RenderImageEffect, Effect_OnAStackedCameraWorksOnTheImageBelowInsideItsRectangle) {
    struct Case {
        const char* name;
        CameraClearFlags clear;
        Color32 right;
    };
    const Case cases[] = {
        {"clears depth only: the red below, swapped", CameraClearFlags::Depth, kBlue},
        {"clears nothing: the red below, swapped", CameraClearFlags::Nothing, kBlue},
        {"clears to its own green, swapped (green stays green)", CameraClearFlags::SolidColor, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeCamera(Color(1, 0, 0, 1), 1.0f, "Below");
        Camera* above = MakeCamera(Color(0, 1, 0, 1), 1.0f, "Above");
        above->SetDepth(1);
        above->SetClearFlags(c.clear);
        above->SetRect(Rect(0.5f, 0, 0.5f, 1));
        auto* effect = above->GetGameObject()->AddComponent<SwapChannels>();
        harness->Step();
        EXPECT_EQ(effect->passes, 1);
        EXPECT_TRUE(Near(Pixel(8, 32), kRed)) << "outside the rectangle: the camera below, untouched";
        EXPECT_TRUE(Near(Pixel(56, 32), c.right)) << "inside the rectangle";
        EXPECT_TRUE(Near(Pixel(33, 60), c.right)) << "the rectangle's first column";
        EXPECT_TRUE(Near(Pixel(31, 4), kRed)) << "the column left of it";
    }
}

} // namespace
} // namespace RenderTest
