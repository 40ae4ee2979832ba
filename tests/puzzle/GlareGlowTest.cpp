// The glare and glow effects: what they write into their materials frame by frame, the
// one-triangle mesh builders, and the piece effects made from their templates.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/LogCapture.h"
#include "puzzle/BaseGlow.h"
#include "puzzle/Polygon.h"
#include "puzzle/PolygonGlare.h"
#include "puzzle/PolygonGlow.h"
#include "puzzle/Utils.h"
#include "support/ScopedDebugBuild.h"
#include "ui/BaseGlare.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Checks the effects by the numbers they leave in their materials and transforms, with no drawing.
// MakeEffect gives a bare effect whose StartEffect coroutine the test starts itself, after which
// harness steps of a chosen length move it on, so each expected value follows from the frame time.
// The piece effects are instead made through RegisterTemplate and then Create, and start playing
// without further calls. Ref handles taken before the stepping tell whether an effect, its mesh
// and its material are gone.
class GlareGlow : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<Engine::Harness>(); }

    // The filter and renderer go on before the effect, so they are already there when the effect
    // is added.
    template <class T>
    T* MakeEffect() {
        Engine::GameObject* object = Engine::GameObject::Create("Effect");
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        return object->AddComponent<T>();
    }

    // A triangle mesh with the given corners, colours and UVs, triangle (0, 1, 2).
    static Engine::Mesh* Triangle(const std::vector<Vector3>& corners) {
        Engine::Mesh* mesh = Engine::Mesh::Create("Triangle");
        mesh->SetVertices(std::vector<Vector3>(corners));
        mesh->SetColors({Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), Engine::Color(0, 0, 1, 1)});
        mesh->SetUv({{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}});
        mesh->SetTriangles({0, 1, 2});
        return mesh;
    }

    std::unique_ptr<Engine::Harness> harness;
};

TEST_F(GlareGlow, Glare_WritesShineAndSweepOverFramesAtATenthOfASecond) {
    BaseGlare* glare = MakeEffect<BaseGlare>();
    Engine::Material* material = glare->Material();
    ASSERT_NE(material, nullptr) << "Materials/PolygonGlare is an asset of the game";
    harness->Step(1, 0.1f);
    glare->StartCoroutine(glare->StartEffect());
    struct Frame {
        float shine, offset, scale;
    };
    // The shine writes t = 0 (inside the start) and t = 0.6, then ends at t = 1.2; the sweep
    // starts 0.1 s later and writes 1, 0.4, -0.2, -0.8, then -1.
    const float k = std::sin(0.6f * 3.14159265f);
    // A step of 0.1 s moves the shine's t by 0.6, so it lasts a sixth of a second. At t = 0.6 the
    // sine is about 0.951 and the scale 1 + 0.951 / 6, about 1.159. The sweep falls by 0.6 a step,
    // a third of a second from 1 to -1, so it outlives the shine. The last row repeats the rest to
    // show that the finished effect stays there.
    const Frame expected[] = {
        {0.0f, -1.0f, 1.0f},
        {k, 1.0f, 1.0f + k / 6.0f},
        {0.0f, 0.4f, 1.0f},
        {0.0f, -0.2f, 1.0f},
        {0.0f, -0.8f, 1.0f},
        {0.0f, -1.0f, 1.0f},
        {0.0f, -1.0f, 1.0f},
    };
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        SCOPED_TRACE(frame);
        // Frame 0 is read without a step, because StartCoroutine has already run the effect up to
        // its first wait.
        if (frame > 0) harness->Step(1, 0.1f);
        EXPECT_NEAR(material->GetFloat("_Shine"), expected[frame].shine, 1e-4f);
        EXPECT_NEAR(material->GetFloat("_Offset"), expected[frame].offset, 1e-4f);
        EXPECT_NEAR(glare->GetTransform()->LocalScale().x, expected[frame].scale, 1e-4f);
    }
}

TEST_F(GlareGlow, Glare_EveryPlayEndsAtUnitScaleAndNoShine) {
    BaseGlare* glare = MakeEffect<BaseGlare>();
    // The play must end at scale 1 whatever it began with, so the scale cannot be built up from
    // the current one. Both passes use the same glare, which also shows that a finished effect can
    // be played again.
    for (float before : {3.0f, 0.5f}) {
        SCOPED_TRACE(before);
        glare->GetTransform()->SetLocalScale(Vector3(before, before, before));
        glare->StartCoroutine(glare->StartEffect());
        // Thirty frames make half a second, just beyond the 0.1 s delay plus the sweep's third of
        // a second.
        harness->Step(30, 1.0f / 60.0f);
        const Vector3 scale = glare->GetTransform()->LocalScale();
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
        EXPECT_FLOAT_EQ(scale.y, 1.0f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        EXPECT_FLOAT_EQ(glare->Material()->GetFloat("_Shine"), 0.0f);
        EXPECT_FLOAT_EQ(glare->Material()->GetFloat("_Offset"), -1.0f);
    }
}

TEST_F(GlareGlow, Glare_IsHiddenEachTimeItIsEnabled) {
    BaseGlare* glare = MakeEffect<BaseGlare>();
    // Values as an interrupted play might leave them. No step follows the enabling, so the reset
    // has to happen within SetEnabled and not in the next frame.
    glare->Material()->SetFloat("_Offset", 0.3f);
    glare->Material()->SetFloat("_Shine", 0.7f);
    glare->SetEnabled(false);
    glare->SetEnabled(true);
    EXPECT_FLOAT_EQ(glare->Material()->GetFloat("_Offset"), -1.0f);
    EXPECT_FLOAT_EQ(glare->Material()->GetFloat("_Shine"), 0.0f);
}

// With frames of 1/8 s a pulse writes t = 0, 0.125, ... 0.625: the quartic branch only at 0,
// the quadratic one after; the second pulse repeats it, then "_Alpha" is 0 and left alone
// until more than 5 s have passed, when the next pair begins.
TEST_F(GlareGlow, Glow_PulsesTwiceThenRestsFiveSeconds) {
    BaseGlow* glow = MakeEffect<BaseGlow>();
    Engine::Material* material = glow->Material();
    ASSERT_NE(material, nullptr) << "Materials/PolygonGlow is an asset of the game";
    // An eighth of a second is exact in binary, so the summed frame times carry no rounding error
    // and the 5 s limit below falls on a known frame.
    const float dt = 0.125f;
    harness->Step(1, dt);
    // The curve peaks at t = 0.3 and is back at zero at 0.6. In numbers the pulse is 0, 0.660,
    // 0.972, 0.938, 0.556 and -0.174; the last frame overshoots the end and really is written as a
    // negative alpha.
    auto quad = [](float t) { return -(t / 0.3f) * (t / 0.3f - 2.0f); };
    const std::vector<float> pulse = {0.0f, quad(0.125f), quad(0.25f), quad(0.375f), quad(0.5f), quad(0.625f)};
    glow->StartCoroutine(glow->StartEffect());
    std::vector<float> seen;
    for (int frame = 0; frame < 12; ++frame) {
        if (frame > 0) harness->Step(1, dt);
        seen.push_back(material->GetFloat("_Alpha"));
    }
    // Twelve frames hold two pulses of six, so frame 6 starts over at zero with nothing between
    // the two.
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(seen[i], pulse[i % 6], 1e-4f) << "frame " << i;
    harness->Step(1, dt);
    EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 0.0f);
    // Rest: more than 5 s at 1/8 s a frame is 41 frames; a marker shows nothing is written.
    material->SetFloat("_Alpha", 42.0f);
    // Forty steps are exactly 5 s, which is not yet more than 5 s, so the marker must still stand.
    harness->Step(40, dt);
    EXPECT_FLOAT_EQ(material->GetFloat("_Alpha"), 42.0f) << "the rest writes nothing";
    // The first of these steps passes the limit and writes t = 0; the second writes t = 0.125,
    // about 0.660.
    harness->Step(2, dt);
    EXPECT_NEAR(material->GetFloat("_Alpha"), pulse[1], 1e-4f) << "the next pair has begun";
}

TEST_F(GlareGlow, SetGlow_SwitchesFromQuarticToQuadraticAtThreeTenthsOfTheLength) {
    BaseGlow* glow = MakeEffect<BaseGlow>();
    // With a length of 0.3 the switch lies at t = 0.09, which still belongs to the quartic: 0.3 to
    // the fourth is 0.0081. Just after it the quadratic gives about 0.51, so the curve jumps
    // there. Past the length nothing is clamped: at 0.7 the ratio is 2.333 and the result -2.333 *
    // 0.333 = -0.778.
    const struct {
        float t, alpha;
    } cases[] = {
        {0.0f, 0.0f}, {0.09f, 0.0081f}, {0.0901f, 0.5101f}, {0.3f, 1.0f}, {0.6f, 0.0f}, {0.7f, -0.7778f},
    };
    for (const auto& c : cases) {
        glow->SetGlow(c.t, 0.0f, 1.0f, 0.3f);
        EXPECT_NEAR(glow->Material()->GetFloat("_Alpha"), c.alpha, 1e-3f) << "t = " << c.t;
    }
}

TEST_F(GlareGlow, MeshBuilders_CopyTheFirstTriangleWithTheirOwnUvs) {
    const std::vector<Vector3> corners = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    struct Case {
        const char* name;
        Engine::Mesh* (*build)(const Engine::Mesh&);
        std::vector<Vector2> uv;
    };
    // Box UVs scale the corners by the bounding box, so (3, 0) becomes (1, 0). The centroid
    // builder writes the same point to all three vertices, (0 + 3 + 0) / 3 = 1 on both axes, in
    // the mesh's own units and not scaled to the box.
    const Case cases[] = {
        {"box UVs", &Utils::CreateMeshWithUV, {{0, 0}, {1, 0}, {0, 1}}},
        {"the source's UVs", &Utils::CreateMeshClone, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}},
        {"the centroid", &Utils::CreateMeshWithCentroids, {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Mesh* source = Triangle(corners);
        // A quad behind the triangle: only the first three vertices and indices are copied.
        source->SetVertices({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {3, 3, 0}});
        source->SetColors({Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1), Engine::Color(0, 0, 1, 1), Engine::Color(1, 1, 1, 1)});
        source->SetUv({{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}});
        source->SetTriangles({0, 2, 1, 2, 3, 1});
        Engine::Mesh* mesh = c.build(*source);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->VertexCount(), 3);
        // The index order is kept as 0, 2, 1, not renumbered, so the copy faces the same way as
        // its source.
        EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 2, 1}));
        ASSERT_EQ(mesh->Colors().size(), 3u);
        EXPECT_EQ(mesh->Colors()[2], Engine::Color(0, 0, 1, 1));
        ASSERT_EQ(mesh->Uv().size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mesh->Uv()[i].x, c.uv[i].x, 1e-5f) << "vertex " << i;
            EXPECT_NEAR(mesh->Uv()[i].y, c.uv[i].y, 1e-5f) << "vertex " << i;
        }
    }
}

TEST_F(GlareGlow, MeshWithUV_FlatOrMissingTrianglesAreGuardedWithAWarning) {
    TestSupport::ScopedDebugBuild debug;
    struct Case {
        const char* name;
        std::vector<Vector3> corners;
        std::vector<int> triangles;
        bool built;
    };
    // A flat triangle still gets a mesh: dividing by its zero width or height would give UVs that
    // are not numbers, hence the guard. The last two are refused with null, since there is nothing
    // to copy or the index 3 would point outside a copy of three vertices.
    const Case cases[] = {
        {"zero width", {{2, 0, 0}, {2, 1, 0}, {2, 3, 0}}, {0, 1, 2}, true},
        {"zero height", {{0, 1, 0}, {4, 1, 0}, {2, 1, 0}}, {0, 1, 2}, true},
        {"one point three times", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {0, 1, 2}, true},
        {"no triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, false},
        {"a first triangle past vertex 2", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count per call. A triangle flat in both
        // directions must also warn just once.
        Engine::LogCapture log;
        Engine::Mesh* source = Engine::Mesh::Create("Source");
        // The source has neither colours nor UVs, so the builder also has to cope with those
        // arrays being empty.
        source->SetVertices(std::vector<Vector3>(c.corners));
        source->SetTriangles(std::vector<int>(c.triangles));
        Engine::Mesh* mesh = Utils::CreateMeshWithUV(*source);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        if (!c.built) {
            EXPECT_EQ(mesh, nullptr);
            continue;
        }
        ASSERT_NE(mesh, nullptr);
        for (const Vector2& uv : mesh->Uv()) {
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
            EXPECT_GE(uv.x, 0.0f);
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
    }
}

// A piece to put the effects over: a quad whose first triangle is (0, 0), (0, 3), (3, 0).
Polygon* MakePiece() {
    Engine::GameObject* object = Engine::GameObject::Create("Piece");
    Engine::Mesh* mesh = Engine::Mesh::Create("Piece");
    mesh->SetVertices({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {3, 3, 0}});
    mesh->SetColors({Engine::Color::White(), Engine::Color::White(), Engine::Color::White(), Engine::Color::White()});
    mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    auto* filter = object->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* polygon = object->AddComponent<Polygon>();
    // The piece's link to its filter is a plain field, filled here by hand once the component
    // exists.
    polygon->filter = filter;
    return polygon;
}

TEST_F(GlareGlow, PolygonGlare_PlaysOnceOverThePieceAndRemovesItself) {
    PolygonGlare::RegisterTemplate();
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->GetTransform()->SetPosition(Vector3(5, 5, 5));
    PolygonGlare* glare = PolygonGlare::Create(parent->GetTransform(), MakePiece(), Vector2(10, 20));
    ASSERT_NE(glare, nullptr);
    EXPECT_EQ(glare->GetTransform()->Parent(), parent->GetTransform());
    // The position given to Create is in world space: as a local one, under a parent at (5, 5, 5),
    // it would come out as (15, 25, 4).
    const Vector3 position = glare->GetTransform()->Position();
    EXPECT_FLOAT_EQ(position.x, 10.0f);
    EXPECT_FLOAT_EQ(position.y, 20.0f);
    EXPECT_FLOAT_EQ(position.z, -1.0f);
    ASSERT_NE(glare->_meshFilter->SharedMesh(), nullptr);
    EXPECT_EQ(glare->_meshFilter->SharedMesh()->VertexCount(), 3);
    EXPECT_EQ(glare->_meshRenderer->SharedMaterial(), glare->Material()) << "the renderer draws the glare's own copy";
    // The handles are taken while all three objects live; raw pointers could not be tested after
    // the removal. The mesh and material are not components, so the glare has to destroy them
    // itself or they would outlive it.
    Engine::Ref<Engine::Mesh> mesh = glare->_meshFilter->SharedMesh();
    Engine::Ref<Engine::Material> material = glare->Material();
    Engine::Ref<PolygonGlare> handle = glare;
    // One second is well past the play's 0.43 s or so.
    harness->Step(60, 1.0f / 60.0f);
    EXPECT_FALSE(handle) << "the glare removes itself after one play";
    EXPECT_FALSE(mesh) << "with the mesh it made";
    EXPECT_FALSE(material) << "and its material";
}

TEST_F(GlareGlow, PolygonGlow_PulsesUntilItsObjectIsDestroyed) {
    PolygonGlow::RegisterTemplate();
    PolygonGlow* glow = PolygonGlow::Create(nullptr, MakePiece(), Vector2(1, 2));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->_meshFilter->SharedMesh()->Uv()[1], Vector2(1, 0)) << "the piece's own UVs";
    Engine::Ref<PolygonGlow> handle = glow;
    // Twenty seconds cover several pairs of pulses and the 5 s rests between them, so an effect
    // that stopped after a pair would be noticed.
    harness->Step(600, 1.0f / 30.0f);
    ASSERT_TRUE(handle) << "the glow never ends on its own";
    Engine::Ref<Engine::Mesh> mesh = glow->_meshFilter->SharedMesh();
    Engine::Object::Destroy(glow->GetGameObject());
    // The destruction gets one step to take effect before the handles are checked.
    harness->Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(mesh);
}

TEST_F(GlareGlow, PieceEffects_WithoutAMeshOrTemplateAreRefused) {
    TestSupport::ScopedDebugBuild debug;
    Engine::LogCapture log;
    // This relies on no PolygonGlare template being registered, so RegisterTemplate must not be
    // called in this test. The piece is valid, which leaves the template as the only reason to
    // refuse.
    EXPECT_EQ(PolygonGlare::Create(nullptr, MakePiece(), Vector2()), nullptr) << "template not registered";
    EXPECT_EQ(PolygonGlow::Create(nullptr, nullptr, Vector2()), nullptr) << "no piece";
    // One error for each refused call; a refusal must not go by silently.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
}

} // namespace
