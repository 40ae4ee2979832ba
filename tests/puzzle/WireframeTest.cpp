// The wireframe view: bands of constant width around polygon outlines (their vertices,
// triangles and corner offsets), outlines that have no such band, the number quads found
// behind bands of their real size, hiding the numbers, the shared line width, and the
// wireframe drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "puzzle/WireframeMeshBuilder.h"
#include "puzzle/WireframeView.h"

namespace {

using Cairn::Geometry::WireframeMeshBuilder;
using Engine::Vector2;
using Engine::Vector3;
using Korrimond::WireframeView;

// The corners run counter-clockwise, so a band built on them lies outside the outline. Three
// corners give 6 band vertices, the size that the expected vertex numbers below count with.
PolygonData Triangle(int idx, Vector2 at) {
    return PolygonData(idx, {{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}}, at, Engine::Color(1, 0, 0, 1), {});
}
// A quad in the artwork's order: the first and fourth corners are opposite.
PolygonData Quad(int idx, Vector2 at) {
    return PolygonData(idx, {{-10, -10, 0}, {10, -10, 0}, {-10, 10, 0}, {10, 10, 0}}, at, Engine::Color(0, 1, 0, 1), {});
}

// Outline point k gives vertices 2k and 2k + 1, and the band between two points is two triangles.
// The last pair is joined back to vertices 0 and 1, so three points give 3 * 2 triangles and 18
// indices.
TEST(WireframeMeshBuilderTest, TriangleBandHasSixVerticesAndSixTriangles) {
    WireframeMeshBuilder builder(6);
    builder.Color = Engine::Color(0, 0, 1, 1);
    const std::vector<Vector3> outline = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
    ASSERT_TRUE(builder.AddPolygon(outline));
    Engine::Harness harness;
    Engine::Mesh* mesh = builder.BuildMesh();

    // This has to stop the test when it fails, because the loop below indexes the mesh's arrays up
    // to 5.
    ASSERT_EQ(mesh->VertexCount(), 6);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{2, 1, 0, 1, 2, 3, 4, 3, 2, 3, 4, 5, 5, 0, 1, 0, 5, 4}));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Both vertices of a pair sit on the outline itself: i = 4 and i = 5 both map to point 2.
        // The width of the band is not in the positions but in the normals, which hold the corner
        // offsets.
        EXPECT_EQ(mesh->Vertices()[static_cast<std::size_t>(i)], outline[static_cast<std::size_t>(i / 2)]);
        // The uv (2, 2) lies outside the 0 to 1 range of the digits' cells, which marks a vertex
        // as part of a band.
        EXPECT_EQ(mesh->Uv()[static_cast<std::size_t>(i)], Vector2(2, 2));
        EXPECT_EQ(mesh->Colors()[static_cast<std::size_t>(i)], Engine::Color(0, 0, 1, 1));
        // The even vertex stays on the outline and the odd one is pushed out. An offset is 1 /
        // sin(half the corner's angle) long, so it exceeds 1 at a corner that is not straight: the
        // right angle here gives about 1.41.
        if (i % 2 == 0) EXPECT_EQ(mesh->Normals()[static_cast<std::size_t>(i)], Vector3::Zero());
        else EXPECT_GT(mesh->Normals()[static_cast<std::size_t>(i)].Magnitude(), 1.0f);
    }
    EXPECT_EQ(builder.BandSizes(), std::vector<int>{6});
}

// The offset is checked against the sum of directions to the right of travel. At the square's
// corner the edges run +x and then +y, whose right-hand sides are (0, -1) and (1, 0), giving (1,
// -1). Walked clockwise they run +x and then -y, giving (0, -1) and (-1, 0), so (-1, -1) points
// into the square.
TEST(WireframeMeshBuilderTest, CornerOffsetsKeepBothEdgesBandsOneWide) {
    // The offset of the corner at the outline's second point.
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
        Vector3 expected;
    };
    const Case cases[] = {
        // A counter-clockwise square: out along the bisector, 1 / sin 45 long.
        {"square corner", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, -1, 0}},
        // The same square clockwise: the band turns inwards.
        {"clockwise square", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, {-1, -1, 0}},
        // A straight corner in the middle of an edge: the perpendicular, 1 long.
        {"straight corner", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, -1, 0}},
        // An equilateral corner of 60 degrees: 1 / sin 30 = 2 along the bisector.
        {"60 degrees", {{0, 0, 0}, {2, 0, 0}, {1, std::sqrt(3.0f), 0}}, {2 * std::sqrt(3.0f) / 2, -1, 0}},
    };
    Engine::Harness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WireframeMeshBuilder builder;
        ASSERT_TRUE(builder.AddPolygon(c.outline));
        // Index 3 is 2 * 1 + 1, the pushed-out vertex of the outline's second point.
        const Vector3 offset = builder.BuildMesh()->Normals()[3];
        EXPECT_NEAR(offset.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-4f);
        // The two checks above leave out z; the magnitude also catches a z that is not finite.
        EXPECT_TRUE(std::isfinite(offset.Magnitude()));
    }
}

TEST(WireframeMeshBuilderTest, OutlinesWithoutAConstantBandAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        std::vector<Vector3> outline;
    };
    // The outline closes itself, so a last point equal to the first makes an edge of no length,
    // which has no direction. Where the path folds straight back the corner is 0 degrees and 1 /
    // sin 0 has no finite value. In the 0 degrees case the first and third points differ in z
    // alone, so they are distinct points that coincide in the plane.
    const Case cases[] = {
        {"two points", {{0, 0, 0}, {1, 0, 0}}},
        {"repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"first and last repeated", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}},
        {"triangle of zero width", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}},
        {"corner of 0 degrees", {{0, 0, 0}, {4, 0, 0}, {0, 0, 0.5f}, {1, 0, 0}}},
        {"not a number", {{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}}},
        {"infinite", {{0, 0, 0}, {INFINITY, 0, 0}, {0, 1, 0}}},
    };
    Engine::Harness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        WireframeMeshBuilder builder;
        // A good triangle goes in first, so the checks can tell that a refused outline leaves the
        // earlier vertices and band sizes alone. The single warning counted below also shows that
        // this triangle raised none.
        builder.AddPolygon(std::vector<Vector3>{{10, 10, 0}, {11, 10, 0}, {10, 11, 0}});
        EXPECT_FALSE(builder.AddPolygon(c.outline));
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        // A skipped outline still gets an entry, of size 0, so that the band sizes stay in step
        // with the polygons added.
        EXPECT_EQ(builder.BandSizes(), (std::vector<int>{6, 0}));
        const Engine::Mesh* mesh = builder.BuildMesh();
        EXPECT_EQ(mesh->VertexCount(), 6) << "nothing of the skipped outline is added";
        for (const Vector3& n : mesh->Normals()) EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
    }
}

class WireframeViewTest : public ::testing::Test {
protected:
    // The same withoutFrame must go to the builder and to Init: it decides whether band vertices
    // come before the digits, and the view finds the digits by counting them. The builder ends
    // with this call, so the view must not depend on it afterwards.
    WireframeView* MakeView(const std::vector<PolygonData>& data, bool withoutFrame) {
        WireframeMeshBuilder builder;
        for (const PolygonData& polygon : data) builder.AddPolygonData(polygon, withoutFrame, 8.0f);
        Engine::GameObject* go = Engine::GameObject::Create("Wireframe");
        go->AddComponent<Engine::MeshFilter>();
        go->AddComponent<Engine::MeshRenderer>();
        auto* view = go->AddComponent<WireframeView>();
        view->Init(builder, data, withoutFrame);
        return view;
    }
    // (character, first vertex) of every number quad visited.
    static std::vector<std::pair<char, int>> Visits(WireframeView* view) {
        std::vector<std::pair<char, int>> visits;
        // The callback runs once per digit, not per polygon, so number 12 adds two entries. The uv
        // list and the last argument are not needed here.
        view->ForNumberUvs([&](char ch, std::vector<Vector2>&, int vertex, int) { visits.emplace_back(ch, vertex); });
        return visits;
    }
    Engine::Harness harness;
};

TEST_F(WireframeViewTest, NumberQuadsFollowBandsOfTheirRealSize) {
    using Visit = std::pair<char, int>;
    struct Case {
        const char* name;
        std::vector<PolygonData> data;
        bool withoutFrame;
        std::vector<Visit> expected;
    };
    // A digit takes 4 vertices and a band takes 2 per corner. For "quad then triangle", 8 band
    // vertices put the 7 at 8; its quad ends at 12, the triangle's 6 band vertices end at 18, and
    // the digits of 12 start at 18 and 22. Without frames only the digits count: 0, 4 and 8.
    const Case cases[] = {
        {"triangles", {Triangle(7, {0, 0}), Triangle(12, {50, 0})}, false, {{'7', 6}, {'1', 16}, {'2', 20}}},
        {"quad then triangle", {Quad(7, {0, 0}), Triangle(12, {50, 0})}, false, {{'7', 8}, {'1', 18}, {'2', 22}}},
        {"quads", {Quad(3, {0, 0}), Quad(45, {50, 0})}, false, {{'3', 8}, {'4', 20}, {'5', 24}}},
        {"without frame", {Quad(7, {0, 0}), Triangle(12, {50, 0})}, true, {{'7', 0}, {'1', 4}, {'2', 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WireframeView* view = MakeView(c.data, c.withoutFrame);
        EXPECT_EQ(Visits(view), c.expected);
        // Each visited quad is a digit's own cell of the glyph strip.
        const std::vector<Vector2>& uvs = view->ShownMesh()->Uv();
        // The strip is ten cells wide, so the first corner of a 7 has x = 0.7.
        for (const Visit& v : c.expected) EXPECT_FLOAT_EQ(uvs[static_cast<std::size_t>(v.second)].x, (v.first - '0') / 10.0f);
    }
}

TEST_F(WireframeViewTest, HiddenNumbersStayHiddenAndBandsKeepTheirUvs) {
    WireframeView* view = MakeView({Quad(7, {0, 0}), Triangle(12, {50, 0})}, false);
    // Showing after hiding must not bring the digits back, so the two calls are made in this order
    // before the uvs are read.
    view->HideNumbers();
    view->ShowNumbers();
    const std::vector<Vector2>& uvs = view->ShownMesh()->Uv();
    ASSERT_EQ(uvs.size(), 8u + 4 + 6 + 8);
    const float far = -std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < uvs.size(); ++i) {
        SCOPED_TRACE(i);
        // Vertices 0 to 7 are the quad's band, 8 to 11 its digit, 12 to 17 the triangle's band and
        // 18 to 25 the two digits of 12. Hiding keeps the digit quads in the mesh and moves just
        // their uvs.
        const bool number = (i >= 8 && i < 12) || i >= 18;
        EXPECT_EQ(uvs[i], number ? Vector2(far, far) : Vector2(2, 2));
    }
}

TEST_F(WireframeViewTest, NumbersTheMeshDoesNotHoldEndTheWalk) {
    // Data naming more polygons than the mesh was built from.
    WireframeMeshBuilder builder;
    builder.AddPolygonData(Triangle(7, {0, 0}), false, 8.0f);
    Engine::GameObject* go = Engine::GameObject::Create("Wireframe");
    go->AddComponent<Engine::MeshFilter>();
    go->AddComponent<Engine::MeshRenderer>();
    auto* view = go->AddComponent<WireframeView>();
    view->Init(builder, {Triangle(7, {0, 0}), Triangle(12, {50, 0})}, false);
    // The mesh holds 6 + 4 = 10 vertices, while the first digit of 12 would start at 16, so the
    // walk stops after the 7.
    EXPECT_EQ(Visits(view), (std::vector<std::pair<char, int>>{{'7', 6}}));
    // No expectation follows: the call has to return on a mesh shorter than its data.
    view->HideNumbers();
}

TEST_F(WireframeViewTest, LineWidthOfTheSharedMaterialReachesEveryView) {
    WireframeView* first = MakeView({Triangle(1, {0, 0})}, false);
    WireframeView* second = MakeView({Triangle(2, {0, 0})}, false);
    // Without this check two null materials would pass as shared.
    ASSERT_NE(first->Material(), nullptr);
    EXPECT_EQ(first->Material(), second->Material());
    EXPECT_EQ(first->GetComponent<Engine::MeshRenderer>()->SharedMaterial(), first->Material());
    first->SetLineWidth(3.0f);
    EXPECT_FLOAT_EQ(second->Material()->GetFloat(WireframeView::LINE_WIDTH_PROPERTY), 3.0f);

    // Colour, unlike line width, is held in the vertices of a view's own mesh, so the first view
    // must keep its colours although both draw with one material.
    second->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    for (const Engine::Color& c : second->ShownMesh()->Colors()) EXPECT_EQ(c, Engine::Color(0.5f, 0.5f, 0.5f, 1));
    for (const Engine::Color& c : first->ShownMesh()->Colors()) EXPECT_NE(c, Engine::Color(0.5f, 0.5f, 0.5f, 1));
}

// Drawn through "Materials/Wireframe": the band lies outside the outline of a
// counter-clockwise polygon, the inside stays clear, and the number shows at the incentre
// until it is hidden.
TEST(WireframeRenderTest, BandsAndNumbersDrawWhereTheyBelong) {
    constexpr int kSize = 128;
    Engine::Harness harness;
    auto backend = Engine::RenderBackend::CreateOffscreen(kSize, kSize);
    ASSERT_NE(backend, nullptr) << "offscreen GL ES 3.0 through EGL is needed";
    Engine::Graphics::SetBackend(std::move(backend));

    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // Half the view's height is 64 units, so 128 units fill 128 pixels and one unit is one pixel.
    camera->SetOrthographicSize(64.0f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color(0, 0, 0, 1));

    // A counter-clockwise square from -40 to 40 with number 8 (all seven segments).
    PolygonData square(8, {{-40, -40, 0}, {40, -40, 0}, {-40, 40, 0}, {40, 40, 0}}, Vector2(0, 0), Engine::Color(1, 1, 1, 1), {});
    WireframeMeshBuilder builder;
    builder.Color = Engine::Color(1, 1, 0, 1);
    builder.AddPolygonData(square, false, 30.0f);
    Engine::GameObject* go = Engine::GameObject::Create("Wireframe");
    go->AddComponent<Engine::MeshFilter>();
    go->AddComponent<Engine::MeshRenderer>();
    auto* view = go->AddComponent<WireframeView>();
    view->Init(builder, {square}, false);
    // The left band now spans x from -46 to -40. The pixels read below are chosen around it: -43
    // is in its middle, -37 is inside the outline and -48 is past its outer edge.
    view->SetLineWidth(6.0f);
    harness.Step();
    if (const char* shot = std::getenv("VELMORA_SHOT_DIR"))
        Engine::Graphics::CaptureScreenshot(std::string(shot) + "/wireframe.png");

    // The null target is selected before each read, so the result does not depend on the target
    // that drawing left selected.
    auto pixel = [](int x, int y) {
        Engine::Color32 p;
        Engine::Graphics::Backend().SetRenderTarget(nullptr);
        Engine::Graphics::Backend().ReadPixels(x, y, 1, 1, &p);
        return p;
    };
    // World x maps to pixel x + 64.
    EXPECT_EQ(pixel(64 - 43, 64).r, 255) << "the band, left of the left edge";
    // Blue tells the two colours apart: the band takes the polygon's white, while the number takes
    // the builder's yellow, which has no blue.
    EXPECT_EQ(pixel(64 - 43, 64).b, 255);
    EXPECT_EQ(pixel(64 - 37, 64).r, 0) << "inside the outline";
    EXPECT_EQ(pixel(64 - 48, 64).r, 0) << "beyond the band";
    // The middle segment of the 8, in the number colour.
    EXPECT_EQ(pixel(64, 64).g, 255);
    EXPECT_EQ(pixel(64, 64).b, 0);

    view->HideNumbers();
    // The hidden digits show in the pixels only after another frame is drawn.
    harness.Step();
    EXPECT_EQ(pixel(64, 64).g, 0) << "hidden";
    EXPECT_EQ(pixel(64 - 43, 64).r, 255);
}

} // namespace
