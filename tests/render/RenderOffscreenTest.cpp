// Pixels drawn through the offscreen GL device: colours, depth order, face culling, sorting
// of transparent objects, culling masks, cameras and render textures.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"

namespace RenderTest {
namespace {

using RenderOffscreen = OffscreenFixture;

// In a view 2 units high on 64 pixels a unit is 32 pixels, so the square of side 1 covers pixels
// 16 to 47 both ways. The centre lies well inside it and (2, 2) well outside.
TEST_F(RenderOffscreen, Mesh_DrawsItsVertexColourInsideAndLeavesTheBackgroundOutside) {
    MakeCamera(Color(0, 0, 1, 1));
    MakeQuad(kRed, Vector3(0, 0, 0), 1.0f);
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed));
    EXPECT_TRUE(Near(Pixel(2, 2), kBlue));
    EXPECT_EQ(Graphics::Stats().drawn, 1);
}

// Which of two overlapping opaque squares shows must not depend on the order they were made.
TEST_F(RenderOffscreen, Opaque_NearerSquareWinsWhateverTheCreationOrder) {
    // The two passes make the same scene in opposite orders, so a device that let the later draw
    // win would fail one of them.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        // Each pass begins with a restart and makes its own camera and squares, so nothing from
        // the pass before can decide the colours.
        Restart();
        MakeCamera(Color(0, 0, 0, 1));
        if (nearFirst) {
            MakeQuad(kRed, Vector3(0, 0, 1));
            MakeQuad(kGreen, Vector3(0, 0, 5), 1.5f);
        } else {
            MakeQuad(kGreen, Vector3(0, 0, 5), 1.5f);
            MakeQuad(kRed, Vector3(0, 0, 1));
        }
        harness->Step();
        EXPECT_TRUE(Near(Center(), kRed));
        // Outside the near square the far, larger one shows.
        EXPECT_TRUE(Near(Pixel(kSize / 2 + 20, kSize / 2), kGreen));
    }
}

// Front faces wind clockwise as seen from the camera; a mirroring scale keeps the outside out.
TEST_F(RenderOffscreen, Winding_ClockwiseFacesShowAndCounterClockwiseAreCulled) {
    struct Case {
        const char* name;
        bool clockwise;
        Vector3 scale;
        bool visible;
    };
    // Mirroring in x reverses the winding seen on screen, so the renderer has to swap its idea of
    // the front face for such an object. Visibility therefore equals the mesh's own winding in all
    // four rows, mirrored or not.
    const Case cases[] = {
        {"clockwise", true, {1, 1, 1}, true},
        {"counter-clockwise", false, {1, 1, 1}, false},
        {"clockwise, mirrored in x", true, {-1, 1, 1}, true},
        {"counter-clockwise, mirrored in x", false, {-1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeCamera(Color(0, 0, 0, 1));
        Mesh* mesh = SquareMesh(1.0f, kRed);
        // The same four corners are listed with both triangles turned round, so the facing changes
        // and the shape does not.
        if (!c.clockwise) mesh->SetTriangles({0, 2, 1, 2, 0, 3});
        MeshRenderer* quad = MakeRenderer(mesh, Material::Create("Unlit/VertexColor"), Vector3());
        quad->GetTransform()->SetLocalScale(c.scale);
        harness->Step();
        EXPECT_TRUE(Near(Center(), c.visible ? kRed : kBlack));
    }
}

TEST_F(RenderOffscreen, Transparent_DrawsBackToFrontSoTheNearerColourLiesOnTop) {
    MakeCamera(Color(0, 0, 0, 1));
    // Made near first: only a back-to-front sort draws the blue one first.
    MakeQuad(Color32(255, 0, 0, 128), Vector3(0, 0, 1), 1.0f, "Sprites/Default");
    MakeQuad(Color32(0, 0, 255, 128), Vector3(0, 0, 5), 1.0f, "Sprites/Default");
    harness->Step();
    // Blue over black, then red over that: red ~ 128, blue ~ 64.
    Color32 center = Center();
    // 128 of 255 is about half. Blue over black gives 128, and red on top halves that to 64 while
    // adding 128 of its own. Drawn in the wrong order the two values would change places, so the
    // pair of checks pins the order; the tolerance of 3 takes up rounding.
    EXPECT_NEAR(center.r, 128, 3);
    EXPECT_NEAR(center.b, 64, 3);
}

TEST_F(RenderOffscreen, Transparent_SortingLayerAndOrderWinOverDistance) {
    // The layer is added before a renderer asks for it by name, and it sorts after the default
    // layer that both squares start in.
    SortingLayer::Add("Front");
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* far = MakeQuad(kRed, Vector3(0, 0, 5), 1.0f, "Sprites/Default");
    MeshRenderer* near = MakeQuad(kBlue, Vector3(0, 0, 1), 1.0f, "Sprites/Default");
    // Both squares are fully opaque in colour, so the centre shows whichever is drawn last. By
    // distance alone that would be the near blue one.
    far->SetSortingOrder(1);
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed)) << "a higher order draws later even from further away";

    // The far square goes back to order 0 against 5 for the near one. It now loses on order and on
    // distance, so its layer is the one thing left that can put it on top.
    far->SetSortingOrder(0);
    near->SetSortingOrder(5);
    far->SetSortingLayerName("Front");
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed)) << "a later sorting layer beats any order in an earlier one";
}

// Orders compare as signed numbers over their whole range; equal orders fall back to distance.
TEST_F(RenderOffscreen, Transparent_OrdersCompareAsSignedNumbers) {
    struct Case {
        int farOrder, nearOrder;
        bool farOnTop;
    };
    // Pairs of mixed sign catch an unsigned comparison, in which -3 would count as larger than 2.
    // The pairs of extremes catch a comparison by subtraction, which would overflow. With -7 on
    // both sides distance decides, and the nearer blue square ends on top.
    const Case cases[] = {
        {-1, -5, true}, {-5, -1, false}, {-3, 2, false}, {2, -3, true},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), true},
        {-7, -7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.farOrder) + " behind " + std::to_string(c.nearOrder));
        Restart();
        MakeCamera(Color(0, 0, 0, 1));
        MakeQuad(kRed, Vector3(0, 0, 5), 1.0f, "Sprites/Default")->SetSortingOrder(c.farOrder);
        MakeQuad(kBlue, Vector3(0, 0, 1), 1.0f, "Sprites/Default")->SetSortingOrder(c.nearOrder);
        harness->Step();
        EXPECT_TRUE(Near(Center(), c.farOnTop ? kRed : kBlue));
    }
}

TEST_F(RenderOffscreen, Culling_SkipsMaskedLayersInactiveObjectsAndDisabledRenderers) {
    // The change is a plain function pointer, so the lambdas in the table can capture nothing and
    // get the renderer and camera as arguments.
    struct Case {
        const char* name;
        void (*change)(MeshRenderer&, Camera&);
    };
    // Each row alters one thing in a scene that would otherwise show a red centre. In the last row
    // the square spans x from 9.5 to 10.5, while the view ends at 1.
    const Case cases[] = {
        {"layer outside the culling mask", [](MeshRenderer& r, Camera& c) {
             r.GetGameObject()->SetLayer(8);
             // The mask holds one bit per layer. Clearing bit 8 alone leaves the other layers
             // visible, so the square is dropped for its layer and not because the camera draws
             // nothing.
             c.SetCullingMask(~(1 << 8));
         }},
        {"inactive object", [](MeshRenderer& r, Camera&) { r.GetGameObject()->SetActive(false); }},
        {"disabled renderer", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
        {"outside the view", [](MeshRenderer& r, Camera&) { r.GetTransform()->SetPosition(Vector3(10, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Camera* camera = MakeCamera(Color(0, 0, 0, 1));
        MeshRenderer* quad = MakeQuad(kRed, Vector3());
        // The change is made before the first frame, so no earlier draw of the square can be left
        // in the picture or the counts.
        c.change(*quad, *camera);
        harness->Step();
        EXPECT_TRUE(Near(Center(), kBlack));
        // A black centre is not enough: a square outside the view would leave it black even if it
        // were sent to the device. The count shows that it was skipped before any draw call.
        EXPECT_EQ(Graphics::Stats().drawCalls, 0);
    }
}

TEST_F(RenderOffscreen, Cameras_DrawInDepthOrderAndHonourTheirViewport) {
    Camera* back = MakeCamera(Color(0, 0, 1, 1), 1.0f, "Back");
    Camera* front = MakeCamera(Color(1, 0, 0, 1), 1.0f, "Front");
    // Made first but deeper: it must draw last, over the left half only.
    front->SetDepth(1);
    back->SetDepth(0);
    // The rect is in fractions of the screen, so a width of 0.5 covers pixels 0 to 31. The front
    // camera's red clear has to stay inside it too; a clear of the whole screen would turn pixel
    // 56 red.
    front->SetRect(Rect(0, 0, 0.5f, 1));
    harness->Step();
    EXPECT_TRUE(Near(Pixel(8, 32), kRed));
    EXPECT_TRUE(Near(Pixel(56, 32), kBlue));
}

TEST_F(RenderOffscreen, RenderTexture_CameraTargetReadsBackIntoATexture) {
    Camera* camera = MakeCamera(Color(0, 1, 0, 1));
    // The camera takes its aspect from the target. 8 rows for 2 units make 4 pixels a unit, so the
    // square of side 0.5 covers columns 7 and 8 and rows 3 and 4. That puts (8, 4) inside it and
    // the corners on the background.
    RenderTexture* target = RenderTexture::CreateAsset(16, 8, 24);
    camera->SetTargetTexture(target);
    MakeQuad(kRed, Vector3(0, 0, 0), 0.5f);
    harness->Step();
    // The screen keeps no camera image: it shows the cleared frame.
    RenderTexture::SetActive(target);
    Texture2D texture(16, 8);
    // The read takes its pixels from the active render texture, so the target has to be made
    // active first.
    ASSERT_TRUE(Graphics::ReadPixels(texture, Rect(0, 0, 16, 8), 0, 0));
    // The active target is shared state; setting it back to null makes later reads take the screen
    // again.
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(Near(Color32(texture.GetPixel(8, 4)), kRed));
    EXPECT_TRUE(Near(Color32(texture.GetPixel(0, 0)), kGreen));
    EXPECT_TRUE(Near(Color32(texture.GetPixel(15, 7)), kGreen));
}

TEST_F(RenderOffscreen, ReadPixels_PlacesTheBlockAtTheDestinationAndClipsToTheTexture) {
    MakeCamera(Color(1, 0, 0, 1));
    harness->Step();
    Texture2D texture(4, 4);
    LogCapture log;
    // Placed at (2, 1), the 4 by 4 block fits with 2 columns and 3 rows. The call still succeeds,
    // and the rest is cut off.
    ASSERT_TRUE(Graphics::ReadPixels(texture, Rect(0, 0, 4, 4), 2, 1));
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "the part beyond the texture is left out with a warning";
    // Texel 0 lies left of and below the destination, so it keeps the new texture's transparent
    // black. The next two checks take the first and last texels written, (2, 1) at index 6 and (3,
    // 3) at index 15.
    EXPECT_EQ(texture.GetPixels32()[0], Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.GetPixels32()[1 * 4 + 2], kRed);
    EXPECT_EQ(texture.GetPixels32()[3 * 4 + 3], kRed);
}

TEST_F(RenderOffscreen, Blit_CopiesARenderTextureToTheScreen) {
    Camera* camera = MakeCamera(Color(0, 1, 0, 1));
    RenderTexture* target = RenderTexture::CreateAsset(8, 8, 0);
    camera->SetTargetTexture(target);
    harness->Step();
    // A null destination means the screen. The camera drew into the texture alone, so green at the
    // centre can come from nothing but this copy.
    Graphics::Blit(target, nullptr);
    EXPECT_TRUE(Near(Center(), kGreen));
}

TEST_F(RenderOffscreen, Shader_MissingShaderDrawsNothingAndLogsOnce) {
    // The capture starts before the squares are made, so the error is counted whether it is logged
    // on creation or on drawing.
    LogCapture log;
    MakeCamera(Color(0, 0, 0, 1));
    MakeQuad(kRed, Vector3(), 1.0f, "Velmora/NoSuchShader");
    MakeQuad(kRed, Vector3(), 1.0f, "Velmora/NoSuchShader");
    // Two materials name the missing shader and several frames are drawn, yet one error is
    // expected: the report is made once per shader name, not per material or frame.
    harness->Step(3);
    EXPECT_TRUE(Near(Center(), kBlack));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("Velmora/NoSuchShader"));
}

TEST_F(RenderOffscreen, Mesh_PartialColourUpdateReachesTheScreen) {
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* quad = MakeQuad(kRed, Vector3());
    Mesh* mesh = quad->GetComponent<MeshFilter>()->SharedMesh();
    // The first frame uploads the whole mesh. The colours set below are then a change to a buffer
    // the device already has, which is the path under test.
    harness->Step();
    ASSERT_TRUE(Near(Center(), kRed));
    const Color32 green[4] = {kGreen, kGreen, kGreen, kGreen};
    ASSERT_TRUE(mesh->UpdateColors32(0, green));
    // The change is recorded in the colour stream and waits there until a frame draws the mesh,
    // uploads it and empties the record.
    EXPECT_FALSE(mesh->Changes().streams[static_cast<int>(MeshStream::Color)].Empty());
    harness->Step();
    EXPECT_TRUE(Near(Center(), kGreen));
    EXPECT_TRUE(mesh->Changes().streams[static_cast<int>(MeshStream::Color)].Empty()) << "the upload takes the change";
}

TEST_F(RenderOffscreen, Keywords_MaterialAndGlobalKeywordsSelectTheVariant) {
    // The fragment stage ignores the square's vertex colour, so the colour on screen tells which
    // variant ran: red without the keyword, green with it.
    Shader::CreateFromSource("Test/Keyword", R"(
#keywords USE_GREEN
uniform mat4 _MatrixMVP;
#vertex
in vec3 a_Position;
void main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); }
#fragment
out vec4 fragColor;
void main() {
#ifdef USE_GREEN
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#else
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#endif
}
)");
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* quad = MakeQuad(kRed, Vector3(), 1.0f, "Test/Keyword");
    harness->Step();
    EXPECT_TRUE(Near(Center(), kRed));
    quad->SharedMaterial()->EnableKeyword("USE_GREEN");
    harness->Step();
    EXPECT_TRUE(Near(Center(), kGreen));
    // The material's own keyword is switched off first, so the green that follows can come only
    // from the global one.
    quad->SharedMaterial()->DisableKeyword("USE_GREEN");
    Shader::EnableKeyword("USE_GREEN");
    harness->Step();
    EXPECT_TRUE(Near(Center(), kGreen)) << "a global keyword reaches materials too";
}

// A variant that does not compile is reported by its keyword names, so the broken branch
// can be found in the file.
TEST_F(RenderOffscreen, Shader_CompileErrorNamesTheVariantsKeywords) {
    // The undeclared name sits behind THIRD, so variants without that keyword compile and those
    // with it fail.
    Shader::CreateFromSource("Test/Broken", R"(
#keywords FIRST SECOND THIRD
uniform mat4 _MatrixMVP;
#vertex
in vec3 a_Position;
void main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); }
#fragment
out vec4 fragColor;
void main() {
#ifdef THIRD
    fragColor = not_declared;
#else
    fragColor = vec4(1.0);
#endif
}
)");
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* quad = MakeQuad(kRed, Vector3(), 1.0f, "Test/Broken");
    // SECOND stays off between two enabled keywords, so the message has to list the enabled ones
    // and not all that the shader declares.
    quad->SharedMaterial()->EnableKeyword("FIRST");
    quad->SharedMaterial()->EnableKeyword("THIRD");
    // The capture opens after the set-up, so the one error counted is logged while the frame is
    // drawn, when this variant is first needed.
    LogCapture log;
    harness->Step();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Test/Broken\" (keywords FIRST THIRD)"));
    EXPECT_TRUE(Near(Center(), kBlack)) << "the broken variant draws nothing";
}

TEST_F(RenderOffscreen, Values_MaterialValueWinsAndGlobalFillsUndeclaredUniforms) {
    // _Tint is declared as a property, so the material holds a value for it from the start. _Level
    // is a bare uniform that the material knows nothing of, which leaves it to the global value.
    Shader::CreateFromSource("Test/Global", R"(
#property _Tint color 1 0 0 1
uniform mat4 _MatrixMVP;
uniform vec4 _Tint;
uniform float _Level;
#vertex
in vec3 a_Position;
void main() { gl_Position = _MatrixMVP * vec4(a_Position, 1.0); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(_Tint.r, _Level, _Tint.b, 1.0); }
)");
    MakeCamera(Color(0, 0, 0, 1));
    MeshRenderer* quad = MakeQuad(kRed, Vector3(), 1.0f, "Test/Global");
    Shader::SetGlobalFloat("_Level", 1.0f);
    Shader::SetGlobalColor("_Tint", Color(0, 0, 1, 1));
    harness->Step();
    // Red 1 is the material's default tint, green 1 the global level and blue 0 the default tint
    // again, giving yellow. Had the global tint won, the result would be (0, 1, 1).
    EXPECT_TRUE(Near(Center(), Color32(255, 255, 0, 255))) << "the declared _Tint keeps the material's default";
    // With the material's tint now blue and the level 0, the output is (0, 0, 1). This shows that
    // both kinds of value can still change after a frame has been drawn.
    quad->SharedMaterial()->SetColor("_Tint", Color(0, 0, 1, 1));
    Shader::SetGlobalFloat("_Level", 0.0f);
    harness->Step();
    EXPECT_TRUE(Near(Center(), kBlue));
}

} // namespace
} // namespace RenderTest
