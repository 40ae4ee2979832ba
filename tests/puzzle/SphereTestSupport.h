// Shared pieces of the sphere tests: a headless engine with a launched core object (the
// root with its input source, which steps the tweens), an orthographic camera that shows
// one world unit per pixel, generated quad artworks, and a sphere built the way the match
// screen builds one, with every static event it raises written into one ordered log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"
#include "framework/core/GameAudioAssets.h"
#include "framework/core/SoundManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Polygon.h"
#include "puzzle/Puzzle.h"
#include "puzzle/ResultCollectAnimation.h"
#include "puzzle/SphereObject.h"
#include "puzzle/SphereRotationChecker.h"
#include "storage/storages/CustomPlayerPrefs.h"
#include "support/VibrationRecorder.h"
#include "ui/SphereSettings.h"

namespace SphereTesting {

using Engine::Vector2;
using Engine::Vector3;

// An artwork mesh of `columns` by `rows` square polygons of side `side`, from the origin: one
// run of four vertices per polygon (v0 bottom left, v1 bottom right, v2 top left, v3 top
// right), triangles (4k, 4k+2, 4k+1, 4k+2, 4k+3, 4k+1), normals (id, 0, 0) with ids from 1,
// one colour per polygon.
inline Engine::Mesh* QuadArtwork(int columns, int rows, float side = 100.0f) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Engine::Color> colors;
    std::vector<Vector2> uvs;
    int id = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int k = id++;
            const float x = column * side, y = row * side;
            vertices.insert(vertices.end(), {{x, y, 0}, {x + side, y, 0}, {x, y + side, 0}, {x + side, y + side, 0}});
            for (int i : {0, 2, 1, 2, 3, 1}) triangles.push_back(4 * k + i);
            for (int i = 0; i < 4; ++i) normals.emplace_back(static_cast<float>(k + 1), 0.0f, 0.0f);
            const Engine::Color color(0.1f * static_cast<float>(column % 10), 0.1f * static_cast<float>(row % 10), 0.5f, 1.0f);
            for (int i = 0; i < 4; ++i) colors.push_back(color);
            uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        }
    Engine::Mesh* mesh = Engine::Mesh::Create("Artwork");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetUv(std::move(uvs));
    return mesh;
}

// The polygon records of an artwork mesh, as the flat puzzle hands them to the sphere (left
// at its own size). Empty records (id 0) are left out.
inline std::vector<PolygonData> RecordsOf(Engine::Mesh* artwork) {
    Engine::GameObject* object = Engine::GameObject::Create("Puzzle");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(artwork);
    object->AddComponent<Engine::MeshRenderer>();
    std::vector<PolygonData> records;
    object->AddComponent<Puzzle>()->Postprocess(Vector2(0, 0), [&](const std::vector<PolygonData>& all) {
        for (const PolygonData& record : all)
            if (record.Idx > 0) records.push_back(record);
    });
    Engine::Object::Destroy(object);
    return records;
}

// One square record of side `side` around `incentre`.
inline PolygonData Square(int id, Vector2 incentre, float side = 100.0f) {
    const float h = side * 0.5f;
    return PolygonData(id, {{-h, -h, 0}, {h, -h, 0}, {-h, h, 0}, {h, h, 0}}, incentre, Engine::Color(1, 0, 0, 1),
                       {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
}

inline std::string StateName(SphereState state) {
    static const char* names[] = {"None", "Initializing", "Arriving", "Collecting", "AutoComplete", "Departuring", "AfterDeparturing"};
    return names[static_cast<int>(state)];
}

inline std::string CollectName(CollectAnimationState state) {
    static const char* names[] = {"None", "Start", "PrepareShake", "Finish", "Wave"};
    return names[static_cast<int>(state)];
}

// A fresh engine per test with the core object, a camera, the settings asset of the
// resources and a sphere object (gesture, collider, turning child, picture root, completion
// animation) that has not been set up yet.
class SphereFixture : public ::testing::Test {
protected:
    SphereFixture() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->AddComponent<Engine::StandardInput>();
        game = core->AddComponent<Game>();
        sound = CreateGameSoundManager(core->GetTransform());
        harness.Step(2);

        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -1000));
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(960.0f);
        camera->SetFarClipPlane(3000.0f);

        Engine::GameObject* root = Engine::GameObject::Create("Sphere");
        root->AddComponent<Engine::BoxCollider2D>()->SetSize(Vector2(1080, 1920));
        gesture = root->AddComponent<Engine::TransformGesture>();
        gesture->SetType(Engine::TransformType::Translation);
        collect = root->AddComponent<ResultCollectAnimation>();
        collect->shakeXCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0);
        collect->shakeYCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0);
        collect->blowCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        collect->collapseCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        sphere = root->AddComponent<SphereObject>();
        Engine::GameObject* turning = Engine::GameObject::Create("SphereTransform");
        turning->GetTransform()->SetParent(root->GetTransform(), false);
        Engine::GameObject* picture = Engine::GameObject::Create("PuzzleRoot");
        sphere->transformGesture = gesture;
        sphere->sphereTransform = turning->GetTransform();
        sphere->puzzleRoot = picture->GetTransform();
        sphere->resultAnimation = collect;
        settings = sphere->CachedSphereSettings();

        Record();
    }

    // Writes every static event of the sphere and the completion animation into `events`.
    void Record() {
        SphereObject::OnSphereStateChange().Add([this](SphereState s) { events.push_back("State:" + StateName(s)); });
        SphereObject::OnPictureAppear().Add([this] { events.push_back("PictureAppear"); });
        SphereObject::OnAutoCompleteStarted().Add([this] { events.push_back("AutoCompleteStarted"); });
        SphereObject::OnFlashNeed().Add([this] { events.push_back("FlashNeed"); });
        SphereObject::OnDestroyHelpButton().Add([this] { events.push_back("DestroyHelpButton"); });
        SphereObject::OnTargetAchieved().Add([this](float, int) { events.push_back("TargetAchieved"); });
        SphereObject::OnResultAnimationEnded().Add([this] { events.push_back("ResultAnimationEnded"); });
        SphereObject::ShowTrial360Sprite().Add([this] { events.push_back("ShowTrial360"); });
        SphereObject::HideTrial360Sprite().Add([this] { events.push_back("HideTrial360"); });
        SphereObject::OnTransformStarted().Add([this] { events.push_back("TransformStarted"); });
        ResultCollectAnimation::OnCollectAnimationChangeState().Add(
            [this](CollectAnimationState s) { events.push_back("Collect:" + CollectName(s)); });
        SphereObject::OnProgressChanged().Add([this](float, Vector3) { ++progressEvents; });
    }

    // Adds one piece per record, as the match screen does.
    void AddPieces(const std::vector<PolygonData>& records) {
        for (const PolygonData& record : records) sphere->AddPolygon(record, 2.0f, sphere->SphereTransform(), 1.0f, nullptr, true, -1);
    }

    // An ordinary match (spinning arrival), or a tutorial match at `stage` turning to `start`.
    void StartOrdinary() { sphere->Initialize(Vector3(), 0, 0, false, true, 1, false, 0); }
    void StartTutorial(int stage, Vector3 start = Vector3(), float maxAngle = 40, float minAngle = -40) {
        CustomPlayerPrefs::SetInt(StatisticsManager::ARTWORKS_COMPLETE_COUNT_KEY, stage);
        sphere->Initialize(start, maxAngle, minAngle, true, false, 1, false, 0);
    }

    // Turns the sphere to Euler angles and lets one frame read its fill.
    void TurnTo(Vector3 euler) {
        sphere->SphereTransform()->SetRotation(Engine::Quaternion::Euler(euler));
    }

    // The names of the effects that were played, from the sound manager's active list.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& clip : sound->ActiveSfx())
            if (clip) names.push_back(clip->Name());
        return names;
    }

    Engine::Harness harness;
    Game* game = nullptr;
    SoundManager* sound = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::TransformGesture* gesture = nullptr;
    ResultCollectAnimation* collect = nullptr;
    SphereObject* sphere = nullptr;
    SphereSettings* settings = nullptr;
    std::vector<std::string> events;
    TestSupport::VibrationRecorder vibrations;
    int progressEvents = 0;
};

} // namespace SphereTesting
