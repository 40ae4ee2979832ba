/*
 * Detects a shake by subtracting a low-pass filtered acceleration from the current reading, and
 * raises one event per shake. Instance creates the detector on first use, Start prepares the
 * filter, and Update runs it while the event has subscribers.
 */
#include "ui/ShakeToAction.h"

#include "engine/input/Input.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"

namespace {

// The run's detector.
struct ShakeState {
    Engine::Ref<ShakeToAction> instance;
};

} // namespace

ShakeToAction* ShakeToAction::Instance() {
    ShakeState& state = Engine::ServiceState<ShakeState>();
    if (!state.instance) {
        Engine::GameObject* object = Engine::GameObject::Create("ShakeToAction");
        state.instance = object->AddComponent<ShakeToAction>();
        Engine::Object::DontDestroyOnLoad(object);
        if (Game* game = Game::Instance()) Engine::SceneManager::MoveGameObjectToScene(object, game->GetGameObject()->GetScene());
    }
    return state.instance.Get();
}

void ShakeToAction::Start() {
    _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
    // Squared once here to match SqrMagnitude in Update, which spares a square root: a threshold
    // of 2 is compared as 4.
    _shakeDetectionThreshold *= _shakeDetectionThreshold;
    // Starting from the current reading keeps steady gravity from looking like a sudden movement.
    _lowPassValue = Engine::Input::Acceleration();
}

void ShakeToAction::Update() {
    if (!_shakedEvent.HasSubscribers()) return;
    const Engine::Vector3 acceleration = Engine::Input::Acceleration();
    _lowPassValue = Engine::Vector3::Lerp(_lowPassValue, acceleration, _lowPassFilterFactor);
    const Engine::Vector3 delta = acceleration - _lowPassValue;
    if (delta.SqrMagnitude() >= _shakeDetectionThreshold) {
        if (!_shaked) {
            _shaked = true;
            _shakingTime = 0.0f;
            _shakedEvent.Invoke(this);
        }
        return;
    }
    // Only calm frames add time, and strong frames in between don't reset it, so the pause is a
    // sum of calm time.
    _shakingTime += Engine::Time::DeltaTime();
    if (_shakingTime >= PauseTime) _shaked = false;
}

void ShakeToAction::OnDestroy() {
    ShakeState& state = Engine::ServiceState<ShakeState>();
    // Another instance being destroyed must not clear the registered one.
    if (state.instance.Get() == this) state.instance = nullptr;
}
