// One piece of the sphere: its mesh from a polygon record (quads in the artwork's order,
// triangles as a fan), its size factor, its text form, and the turn back to the picture
// plane on every fill-progress event.
#include <gtest/gtest.h>

#include <cmath>

#include "SphereTestSupport.h"

namespace {

using namespace SphereTesting;

// Builds single pieces on fresh game objects and checks them without rendering a frame. Polygon
// records go either straight to the static mesh builder or through Init, which also sets the scale
// and index and hands the mesh to the filter. Turning is driven by invoking the static progress
// event by hand, so no SphereObject is created and a plain parent object supplies the rotation.
class PolygonTest : public ::testing::Test {
protected:
    // The filter and renderer are added before Polygon, so both are present when it joins the
    // object. The piece has no record until a test calls Init.
    Polygon* MakePiece() {
        Engine::GameObject* object = Engine::GameObject::Create("Piece");
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        return object->AddComponent<Polygon>();
    }
    // Corners are centred on the origin and run row by row, not round the outline: 110 by 100
    // gives x of -55 and 55, y of -50 and 50. The id 7 and the green colour reappear in the text
    // form test.
    static PolygonData Rectangle(float width, float height) {
        const float w = width / 2, h = height / 2;
        return PolygonData(7, {{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}}, Vector2(), Engine::Color(0, 1, 0, 1), {});
    }
    // GoogleTest builds a new fixture for each test, so every test starts with its own harness.
    Engine::Harness harness;
};

TEST_F(PolygonTest, Polygon_MeshFollowsTheCornerCount) {
    struct Case {
        const char* what;
        std::vector<Vector3> corners;
        std::vector<int> triangles;
    };
    // All triangles wind clockwise in x and y. The quad's two share the edge between corners 1 and
    // 2, while the fan expects corners in outline order and gives n - 2 triangles from corner 0,
    // so three for five corners.
    const Case cases[] = {
        {"a quad in the artwork's order", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 2, 1, 2, 3, 1}},
        // A triangle must not read a fourth corner.
        {"a triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 2, 1}},
        {"a pentagon as a fan", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 1.5f, 0}, {0, 1, 0}}, {0, 2, 1, 0, 3, 2, 0, 4, 3}},
        {"two corners make no triangle", {{0, 0, 0}, {1, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PolygonData data(12, c.corners, Vector2(5, 5), Engine::Color(1, 0.5f, 0, 1), {});
        Engine::Mesh* mesh = Polygon::CreateMeshPolygon(data);
        EXPECT_EQ(mesh->Triangles(), c.triangles);
        ASSERT_EQ(mesh->VertexCount(), static_cast<int>(c.corners.size()));
        std::vector<Engine::Color32> colors = mesh->Colors32();
        // Stops here on a mismatch, because front() on an empty vector is undefined.
        ASSERT_EQ(colors.size(), c.corners.size());
        EXPECT_EQ(colors.front().r, 255);
        // 0.5 * 255 is 127.5; rounding would give 128.
        EXPECT_EQ(colors.front().g, 127) << "0.5 cut to a byte";
        EXPECT_EQ(mesh->Normals().front(), Vector3(12, 1, 1)) << "the id in x, as in the flat puzzle";
    }
}

TEST_F(PolygonTest, Polygon_InitScalesTowardsTheTargetWidthWithinLimits) {
    struct Case {
        float width, height, maxScale, expected;
    };
    // The lower limit beats the height limit: 2000 by 900 asks for 0.11, is raised to 0.5, and at
    // 450 stays taller than 350.
    const Case cases[] = {
        {110, 100, 3.0f, 2.0f},    // 220 / 110
        {110, 100, 1.5f, 1.5f},    // clamped to the largest scale
        {100, 200, 3.0f, 1.75f},   // 2.2 * 200 exceeds 350: 350 / 200
        {2000, 900, 3.0f, 0.5f},   // never below half
    };
    for (const Case& c : cases) {
        // Each case needs a new piece, since Init takes effect only once.
        Polygon* piece = MakePiece();
        piece->Init(Rectangle(c.width, c.height), c.maxScale, Vector2(3, 4), nullptr);
        EXPECT_FLOAT_EQ(piece->Scale(), c.expected) << c.width << " x " << c.height << " up to " << c.maxScale;
        EXPECT_EQ(piece->Size(), Vector2(c.width, c.height));
        EXPECT_EQ(piece->PolygonIndex(), Vector2(3, 4));
        EXPECT_EQ(piece->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), piece->Mesh());
    }

    // A second Init leaves the piece as it is.
    Polygon* piece = MakePiece();
    piece->Init(Rectangle(110, 100), 3.0f, Vector2(1, 1), nullptr);
    Engine::Mesh* first = piece->Mesh();
    // Every argument that could show a change differs: if accepted, the scale would become 1.75
    // and the index (9, 9).
    piece->Init(Rectangle(100, 200), 3.0f, Vector2(9, 9), nullptr);
    EXPECT_EQ(piece->Mesh(), first);
    EXPECT_FLOAT_EQ(piece->Scale(), 2.0f);
    EXPECT_EQ(piece->PolygonIndex(), Vector2(1, 1));
}

TEST_F(PolygonTest, Polygon_TextFormShowsIdCornersAndColour) {
    EXPECT_EQ(Rectangle(1, 1).ToString(), "[7]: 4 vertices, color: RGBA(0.000, 1.000, 0.000, 1.000)");
}

TEST_F(PolygonTest, Polygon_ProgressEventTurnsThePieceToFaceThePictureWithItsTwist) {
    Engine::GameObject* sphere = Engine::GameObject::Create("SphereTransform");
    Polygon* piece = MakePiece();
    piece->GetTransform()->SetParent(sphere->GetTransform(), false);
    // Starts at 30 degrees so that the first event visibly replaces the local z with 1.
    piece->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    sphere->GetTransform()->SetRotation(Engine::Quaternion::Euler(40, 70, 20));

    auto worldTwist = [&](float& twist) {
        // A turn about the viewing axis only: the piece's normal stays on z.
        Engine::Quaternion world = piece->GetTransform()->Rotation();
        Vector3 forward = world * Vector3::Forward();
        EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
        Vector3 right = world * Vector3::Right();
        twist = std::atan2(right.y, right.x) * Engine::Mathf::Rad2Deg;
    };

    // Not synchronised: the stored twist of 1 degree, whatever the sphere's turn.
    SphereObject::OnProgressChanged().Invoke(0.0f, Vector3());
    float before = 0;
    worldTwist(before);
    // Only the local z is fixed at 1; the world twist also depends on the parent's turn, so later
    // checks compare differences.
    EXPECT_NEAR(piece->GetTransform()->LocalEulerAngles().z, 1.0f, 1e-3f);
    // After OnRotationChanged(5, 0) the next event gives a local z of 0.
    piece->OnRotationChanged(5.0f, 0.0f);
    SphereObject::OnProgressChanged().Invoke(0.0f, Vector3());
    float after = 0;
    worldTwist(after);
    EXPECT_NEAR(piece->GetTransform()->LocalEulerAngles().z, 0.0f, 1e-3f);
    // DeltaAngle wraps, so 179.5 and -179.5 count as 1 degree apart, and fabs drops the direction.
    EXPECT_NEAR(std::fabs(Engine::Mathf::DeltaAngle(before, after)), 1.0f, 1e-2f) << "one degree of twist less";

    // Synchronised: the piece keeps its own local z.
    piece->SetSynchonizeZ(true);
    // The 10 and 20 about x and y must be replaced for the normal to reach z, while the 45
    // survives.
    piece->GetTransform()->SetLocalEulerAngles(Vector3(10, 20, 45));
    SphereObject::OnProgressChanged().Invoke(0.0f, Vector3());
    EXPECT_NEAR(piece->GetTransform()->LocalEulerAngles().z, 45.0f, 1e-3f);
    float synced = 0;
    // Called for the facing check inside the lambda; the angle itself is not compared.
    worldTwist(synced);

    // A disabled piece no longer listens.
    piece->SetEnabled(false);
    sphere->GetTransform()->SetRotation(Engine::Quaternion::Euler(10, 10, 10));
    // Read after the parent has turned, so the comparison shows only what the event does.
    Engine::Quaternion held = piece->GetTransform()->Rotation();
    SphereObject::OnProgressChanged().Invoke(0.0f, Vector3());
    EXPECT_EQ(piece->GetTransform()->Rotation(), held);
}

TEST_F(PolygonTest, Polygon_DefaultMaterialUsesTheUnlitShaderAndShadowIsGlobal) {
    Polygon* piece = MakePiece();
    Engine::Material* material = piece->Material();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->Shader(), nullptr);
    EXPECT_EQ(material->Shader()->Name(), "Unlit/Texture");
    EXPECT_EQ(piece->MeshRenderer()->SharedMaterial(), material);
    Polygon::SetGlobalShadow(true);
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("DRAW_SHADOW"));
    // The keyword is global, so switching it off also keeps it from carrying over into later
    // tests.
    Polygon::SetGlobalShadow(false);
    EXPECT_FALSE(Engine::Shader::IsKeywordEnabled("DRAW_SHADOW"));
}

} // namespace
