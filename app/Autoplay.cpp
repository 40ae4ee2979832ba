#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Game.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "puzzle/SphereObject.h"
#include "screens/ResultScreen.h"
#include "ui/SphereSettings.h"

namespace Velmora {

namespace {

// A finger that moves at most this many pixels a frame, closing this share of the remaining
// turn each frame: a steady, human drag that does not overshoot.
constexpr float MAX_STEP_PIXELS = 14.0f;
constexpr float GAIN = 0.35f;
// Close enough to hold still and let the good angle be counted.
constexpr float TOLERANCE_DEGREES = 0.4f;
// The finger lifts and starts again from the middle before it leaves this share of the screen.
constexpr float DRAG_AREA = 0.35f;

Engine::Vector2 ScreenCentre() {
    return Engine::Vector2(static_cast<float>(Engine::Screen::Width()) * 0.5f, static_cast<float>(Engine::Screen::Height()) * 0.5f);
}

} // namespace

float Autoplay::AngleFromTarget(const Engine::Quaternion& rotation) {
    const SphereObject::Snap snap = SphereObject::GetSnap(rotation.EulerAngles());
    const Engine::Quaternion error = Engine::Quaternion::Euler(snap.target) * Engine::Quaternion::Inverse(rotation);
    float angle = 0.0f;
    Engine::Vector3 axis;
    error.ToAngleAxis(angle, axis);
    return angle > 180.0f ? 360.0f - angle : angle;
}

Engine::Vector2 Autoplay::DragToward(const Engine::Quaternion& rotation, float k, int tutorialStage, float tolerance) {
    if (k == 0.0f) return {};
    const SphereObject::Snap snap = SphereObject::GetSnap(rotation.EulerAngles());
    // The turn still to make, as a world axis times degrees.
    const Engine::Quaternion error = Engine::Quaternion::Euler(snap.target) * Engine::Quaternion::Inverse(rotation);
    float angle = 0.0f;
    Engine::Vector3 axis;
    error.ToAngleAxis(angle, axis);
    if (angle > 180.0f) angle -= 360.0f;
    if (std::fabs(angle) <= tolerance) return {};
    const Engine::Vector3 turn = axis * angle;
    // A drag (dx, dy) turns by -dx·k about up (y) and dy·k about right (x).
    const float dx = -turn.y / k;
    const float dy = turn.x / k;
    switch (tutorialStage) {
    case 0: return Engine::Vector2(dx, 0.0f);
    case 1: return Engine::Vector2(0.0f, dy);
    case 2: {
        // A drag (s, s) turns by 2·s·k about the falling diagonal (1, -1, 0).
        const Engine::Vector3 diagonal = Engine::Vector3(1.0f, -1.0f, 0.0f).Normalized();
        const float s = Engine::Vector3::Dot(turn, diagonal) / (2.0f * k);
        return Engine::Vector2(s, s);
    }
    default: return Engine::Vector2(dx, dy);
    }
}

void Autoplay::OnEnable() {
    SphereObject::OnTargetAchieved().Add(Engine::Delegate<void(float, int)>(this, &Autoplay::OnTargetAchieved));
}

void Autoplay::OnDisable() {
    SphereObject::OnTargetAchieved().Remove(Engine::Delegate<void(float, int)>(this, &Autoplay::OnTargetAchieved));
}

void Autoplay::OnTargetAchieved(float, int) { outcome->completed = true; }

bool Autoplay::AcceptsDrags(SphereObject* target) {
    Game* game = Game::Instance();
    return target && target->SphereTransform() && target->CurrentSphereState() == SphereState::Collecting &&
           !target->IsPictureCompleted() && (!game || game->ActiveTouch());
}

bool Autoplay::RunningMatchAcceptsDrags() {
    Gameplay* match = Gameplay::Current();
    return match && AcceptsDrags(match->SphereObject());
}

SphereObject* Autoplay::CurrentSphere() {
    if (SphereObject* given = sphere.Get()) return given;
    Gameplay* match = Gameplay::Current();
    return match ? match->SphereObject() : nullptr;
}

float Autoplay::WorldPerPixel(SphereObject& target) const {
    const Engine::Vector3 centre = target.GetTransform()->Position();
    Engine::Camera* best = nullptr;
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        const Engine::Vector3 onScreen = camera->WorldToScreenPoint(centre);
        if (onScreen.z <= 0.0f || onScreen.x < 0.0f || onScreen.y < 0.0f || onScreen.x > camera->PixelWidth() ||
            onScreen.y > camera->PixelHeight())
            continue;
        if (!best || camera->Depth() > best->Depth()) best = camera;
    }
    if (!best) return 1.0f;
    const float depth = best->WorldToScreenPoint(centre).z;
    const Engine::Vector3 a = best->ScreenToWorldPoint(Engine::Vector3(0.0f, 0.0f, depth));
    const Engine::Vector3 b = best->ScreenToWorldPoint(Engine::Vector3(1.0f, 0.0f, depth));
    const float step = (b - a).Magnitude();
    return step > 0.0f ? step : 1.0f;
}

void Autoplay::Lift() {
    if (!_down) return;
    if (_moved) {
        // One still frame first: the drag then ends without a last step, so no inertia.
        _moved = false;
        return;
    }
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Ended, _position);
    ++_touches;
    _down = false;
}

void Autoplay::Drag(SphereObject& target) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    const int stage = statistics && !statistics->IsTutorialComplete() ? statistics->ArtworksCompleteCount() : -1;
    const float k = target.CachedSphereSettings()->SphereRotationVelocityCoefficient();
    const Engine::Vector2 world = DragToward(target.SphereTransform()->Rotation(), k, stage, TOLERANCE_DEGREES);
    Engine::Vector2 pixels = world * (GAIN / WorldPerPixel(target));
    const float length = pixels.Magnitude();
    if (length > MAX_STEP_PIXELS) pixels = pixels * (MAX_STEP_PIXELS / length);

    if (!_down) {
        if (length < 0.01f) return;
        _position = ScreenCentre();
        Engine::Input::InjectTouch(0, Engine::TouchPhase::Began, _position);
        ++_touches;
        _down = true;
        _moved = false;
        return;
    }
    if (length < 0.01f) {
        // Holding still in the good angle while it is counted.
        _moved = false;
        return;
    }
    const Engine::Vector2 next = _position + pixels;
    const Engine::Vector2 centre = ScreenCentre();
    if (std::fabs(next.x - centre.x) > centre.x * 2.0f * DRAG_AREA || std::fabs(next.y - centre.y) > centre.y * 2.0f * DRAG_AREA) {
        Lift();
        return;
    }
    _position = next;
    Engine::Input::InjectTouch(0, Engine::TouchPhase::Moved, _position);
    ++_touches;
    _moved = true;
}

void Autoplay::CheckResult() {
    if (!outcome->completed || outcome->done) return;
    ResultScreen* result = Engine::GameObject::FindObjectOfType<ResultScreen>();
    if (!result || !result->IsOpen()) return;
    outcome->done = true;
    if (!screenshotPath.empty()) Engine::Graphics::CaptureScreenshot(screenshotPath);
}

void Autoplay::Update() {
    if (outcome->done) {
        // The frame after the result showed: a window has written its screenshot by now.
        if (quitWhenDone && !_quitRequested) {
            _quitRequested = true;
            Engine::Application::Quit();
        }
        return;
    }
    CheckResult();
    if (outcome->done) return;

    SphereObject* target = CurrentSphere();
    if (!AcceptsDrags(target)) {
        Lift();
        return;
    }
    Drag(*target);
}

} // namespace Velmora
