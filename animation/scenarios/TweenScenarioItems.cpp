/*
 * Drives a tween step frame by frame. Play makes the simulator and starts a routine that adds each
 * frame's time to a running total and hands that total to the simulator until the duration is
 * reached. Play, SetPause, Stop and the routine meet in one shared state, which goes from
 * Initialized to Playing, to and from Paused, and ends at Complete. The short constructors and
 * lookups further down turn a curve, an ease or a space into what a simulator is built from.
 */
#include "animation/scenarios/TweenScenarioItems.h"

#include "framework/time/BaseTimeManager.h"

namespace Cairn::Async::Scenarios::Impl {

// --- simulator step ----------------------------------------------------------------------------

SimulatorScenarioItem::SimulatorScenarioItem(SimulatorProvider simulatorProvider, float duration, TimeUtils::ITimeManager* timeManager)
    : _timeManager(timeManager), _simulatorProvider(std::move(simulatorProvider)), _duration(duration) {}

TimeUtils::ITimeManager* SimulatorScenarioItem::TimeManager() const {
    return _timeManager ? _timeManager : TimeUtils::BaseTimeManager::Instance();
}

void SimulatorScenarioItem::Play() {
    // A step runs once: a second Play, or a Play after Stop, does nothing.
    if (_state != AsyncScenarioItemState::Initialized) return;
    _simulator = _simulatorProvider();
    // Set before the routine starts, because its first step runs inside Start and may already
    // complete the item.
    _state = AsyncScenarioItemState::Playing;
    const Engine::Coroutine routine = ScenarioRoutines::Start(ProcessSimulate(shared_from_this()));
    if (!routine) {
        Stop();
        return;
    }
    // With a duration of 0 the routine has already finished here, so its handle is not kept for a
    // later Stop.
    if (_state != AsyncScenarioItemState::Complete) _processSimulateInvoke = routine;
}

Engine::Routine SimulatorScenarioItem::ProcessSimulate(std::shared_ptr<SimulatorScenarioItem> self) {
    self->_curTime = 0.0f;
    for (;;) {
        if (self->_state == AsyncScenarioItemState::Complete) co_return;
        // Paused frames add no time, but the routine still wakes each frame and later goes on from
        // the same total.
        if (self->_state != AsyncScenarioItemState::Paused) {
            TimeUtils::ITimeManager* time = self->TimeManager();
            if (!time) {
                // The frame-time source is gone for good (the app is closing).
                self->Stop();
                co_return;
            }
            self->_curTime += time->GetDeltaTime();
            if (self->_curTime >= self->_duration) {
                // The total is cut to the duration: with 1 second and frames of 0.4, the simulator
                // gets 0.4, 0.8 and then 1.0, not 1.2.
                if (self->_simulator) self->_simulator->Simulate(self->_duration);
                self->Stop();
                co_return;
            }
            if (self->_simulator) self->_simulator->Simulate(self->_curTime);
        }
        co_await Engine::NextFrame();
    }
}

void SimulatorScenarioItem::SetPause(bool pause) {
    // A pause before Play or after completion is dropped, so it cannot bring a finished step back
    // to Playing.
    if (pause && _state == AsyncScenarioItemState::Playing) _state = AsyncScenarioItemState::Paused;
    else if (!pause && _state == AsyncScenarioItemState::Paused) _state = AsyncScenarioItemState::Playing;
}

void SimulatorScenarioItem::Stop() {
    _state = AsyncScenarioItemState::Complete;
    if (_processSimulateInvoke) ScenarioRoutines::Stop(_processSimulateInvoke);
    _processSimulateInvoke = {};
}

// --- shapes ------------------------------------------------------------------------------------

SimulateShape::SimulateShape(const Engine::AnimationCurve& curve) : _function(std::make_shared<Simulators::CurveSimulateFunction>(curve)) {}

SimulateShape::SimulateShape(Simulators::EaseFunction ease) : _function(std::make_shared<Simulators::EaseSimulateFunction>(ease)) {}

SimulateShape::SimulateShape(Simulators::EaseType easeType)
    : _function(std::make_shared<Simulators::EaseSimulateFunction>(Simulators::EaseFunctionPerformer::Ease().at(easeType))) {}

// --- kinds by space ----------------------------------------------------------------------------

std::string MoveTweenScenarioItem::GetValueKindBySpace(TweenSpace space) {
    // Runs while the base class arguments are still being worked out, so it is static and touches
    // no member.
    return space == TweenSpace::Local ? ValueProviders::ValueKind::Vector3_TransformLocalPosition
                                      : ValueProviders::ValueKind::Vector3_TransformGlobalPosition;
}

std::string ScaleTweenScenarioItem::GetValueKindBySpace(TweenSpace space) {
    return space == TweenSpace::Local ? ValueProviders::ValueKind::Vector3_TransformLocalScale
                                      : ValueProviders::ValueKind::Vector3_TransformGlobalScale;
}

std::string RotateTweenScenarioItem::GetValueKindBySpace(TweenSpace space) {
    return space == TweenSpace::Local ? ValueProviders::ValueKind::Quaternion_TransformLocalAngle
                                      : ValueProviders::ValueKind::Quaternion_TransformGlobalAngle;
}

} // namespace Cairn::Async::Scenarios::Impl
