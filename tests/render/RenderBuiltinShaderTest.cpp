// The shaders the game draws with, drawn through the offscreen GL device.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

using RenderBuiltinShader = OffscreenFixture;

// "Unlit/Texture" multiplies the texture by the vertex colours; without a texture the white
// default leaves the vertex colours; the global "DRAW_SHADOW" darkens the result.
TEST_F(RenderBuiltinShader, UnlitTexture_VertexColourTimesTextureWithTheShadowVariant) {
    struct Case {
        const char* name;
        Color32 vertex;
        bool textured;  // a texture of (255, 128, 255)
        bool shadow;
        Color32 expected;
    };
    const Case cases[] = {
        {"no texture: the vertex colour", {200, 100, 50, 255}, false, false, {200, 100, 50, 255}},
        {"texture times vertex colour", {255, 255, 0, 255}, true, false, {255, 128, 0, 255}},
        {"white vertices: the texture", {255, 255, 255, 255}, true, false, {255, 128, 255, 255}},
        // 35% of the way to black.
        {"shadow keyword", {200, 100, 0, 255}, false, true, {130, 65, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LogCapture log;
        MakeCamera(Color(0, 0, 0, 1));
        MeshRenderer* quad = MakeQuad(c.vertex, Vector3(), 1.0f, "Unlit/Texture");
        Texture2D texture(2, 2);
        if (c.textured) {
            texture.SetPixels32(std::vector<Color32>(4, Color32(255, 128, 255, 255)));
            texture.Apply();
            quad->SharedMaterial()->SetMainTexture(&texture);
        }
        if (c.shadow) Shader::EnableKeyword("DRAW_SHADOW");
        harness->Step();
        EXPECT_TRUE(Near(Center(), c.expected, 3));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
}

} // namespace
} // namespace RenderTest
