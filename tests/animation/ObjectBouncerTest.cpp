// The preview effect over real engine frames: per type, whether a puzzle is made, whether the
// object pulses back to its scale, and when the shader wave starts (about every two seconds
// plus one frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "animation/animated/ObjectBouncer.h"
#include "animation/tweens/TweenManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "screens/Gallery.h"

namespace {

constexpr float FRAME = 0.1f;
// Written before the run: a wave's first frame writes radius 0 over it.
constexpr float NO_WAVE = -1.0f;

// Steps the tween manager in Update, as the game's root component does.
class TweenDriver : public Engine::MonoBehaviour {
protected:
    void Update() override { Tween::TweenManager::Instance().Update(); }
};

// What one type does over 5 s.
struct BouncerCase {
    ObjectBouncer::Type type;
    bool makesPuzzle;
    bool bounces;
    bool glares;
};

void PrintTo(const BouncerCase& c, std::ostream* out) { *out << "type " << static_cast<int>(c.type); }

class ObjectBouncerTest : public ::testing::TestWithParam<BouncerCase> {
protected:
    ObjectBouncerTest() {
        Gallery::RegisterPreviewGlare();
        Engine::GameObject::Create("TweenDriver")->AddComponent<TweenDriver>();
    }

    // A preview object carrying a two-triangle artwork mesh (ids 1 and 2 in the normals) and
    // a material the wave is written to; the bouncer wakes once its fields are set.
    ObjectBouncer* MakePreview(ObjectBouncer::Type type) {
        Engine::GameObject* object = Engine::GameObject::Create("preview");
        object->SetActive(false);
        Engine::Mesh* mesh = Engine::Mesh::Create("artwork");
        mesh->SetVertices(std::vector<Engine::Vector3>{
            {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
        mesh->SetTriangles(std::vector<int>{0, 1, 2, 3, 4, 5});
        mesh->SetNormals(std::vector<Engine::Vector3>{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}});
        object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
        material = Engine::Material::Create(static_cast<Engine::Shader*>(nullptr));
        material->SetFloat("_Progress", NO_WAVE);
        object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);

        auto* bouncer = object->AddComponent<ObjectBouncer>();
        bouncer->type = type;
        // A pulse: up by 1 at half time, back to 0 at the end.
        bouncer->animationCurve = std::make_shared<Engine::AnimationCurve>(std::vector<Engine::Keyframe>{
            {0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 1.0f, 2.0f, -2.0f}, {1.0f, 0.0f, -2.0f, 0.0f}});
        object->SetActive(true);
        return bouncer;
    }

    Engine::Harness harness;
    Engine::Material* material = nullptr;
};

TEST_P(ObjectBouncerTest, Type_DecidesPuzzleBounceAndWaveTimes) {
    const BouncerCase& c = GetParam();
    ObjectBouncer* bouncer = MakePreview(c.type);
    EXPECT_EQ(bouncer->GetPuzzle() != nullptr, c.makesPuzzle);

    Engine::Transform* transform = bouncer->GetTransform();
    float largestScale = 0.0f;
    std::vector<int> waveStarts;
    for (int frame = 1; frame <= 50; ++frame) {
        harness.Step(1, FRAME);
        largestScale = std::max(largestScale, transform->LocalScale().x);
        if (material->GetFloat("_Progress") == 0.0f) waveStarts.push_back(frame);
    }

    if (c.bounces) {
        EXPECT_GT(largestScale, 1.5f);
    } else {
        EXPECT_FLOAT_EQ(largestScale, 1.0f);
    }
    EXPECT_EQ(transform->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f)) << "the pulse ends where it started";

    if (!c.glares) {
        EXPECT_TRUE(waveStarts.empty());
        return;
    }
    // More than 2 s must have gathered before the frame's check: twenty or twenty-one
    // frames of 0.1 s, as the float sum lands just above or below 2.
    ASSERT_EQ(waveStarts.size(), 2u);
    EXPECT_GE(waveStarts[0], 21);
    EXPECT_LE(waveStarts[0], 22);
    EXPECT_GE(waveStarts[1] - waveStarts[0], 20);
    EXPECT_LE(waveStarts[1] - waveStarts[0], 21);
}

INSTANTIATE_TEST_SUITE_P(Types, ObjectBouncerTest,
                         ::testing::Values(BouncerCase{ObjectBouncer::Type::Bounce, false, true, false},
                                           BouncerCase{ObjectBouncer::Type::Glare, true, false, true},
                                           BouncerCase{ObjectBouncer::Type::BounceAndGlare, true, true, true}));

} // namespace
