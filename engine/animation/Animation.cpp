/*
 * Steps named playback states and poses the object from them. Each frame Update passes the enabled
 * states to Advance, which moves the time, poses through Apply and ends a finished run; Sample
 * goes to Apply directly and leaves the times alone. States are posed in list order, so where two
 * enabled ones drive the same value the later one wins. Play by name enables one state and stops
 * the others; several run together only through SetEnabled on the states.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

// --- state -------------------------------------------------------------------------------------

AnimationState::AnimationState(std::string name, AnimationClip* clip) : _name(std::move(name)), _clip(clip) {}

float AnimationState::Length() const {
    const AnimationClip* clip = _clip.Get();
    return clip ? clip->Length() : 0.0f;
}

// The time is not wrapped first: a looping 2 s clip at 5 s gives 2.5.
float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? _time / length : 0.0f;
}

// --- component ---------------------------------------------------------------------------------

void Animation::SetClip(AnimationClip* clip) {
    _clip = clip;
    // A state already under that name is kept with its clip, time and settings, and the former
    // default clip keeps its state too.
    if (clip && !GetState(clip->Name())) AddClip(clip, clip->Name());
}

void Animation::AddClip(AnimationClip* clip, const std::string& newName) {
    if (!clip) return;
    for (auto& state : _states) {
        if (state->_name == newName) {
            // The new state takes the old one's place in the pose order but starts afresh:
            // stopped, at time 0, speed 1. Pointers to the old state are dangling from here on.
            state = std::make_unique<AnimationState>(newName, clip);
            return;
        }
    }
    _states.push_back(std::make_unique<AnimationState>(newName, clip));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(_states, [&](const std::unique_ptr<AnimationState>& state) { return state->_name == name; });
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& state : _states)
        if (state->_name == name) return state.get();
    return nullptr;
}

std::vector<AnimationState*> Animation::States() {
    std::vector<AnimationState*> states;
    states.reserve(_states.size());
    for (auto& state : _states) states.push_back(state.get());
    return states;
}

bool Animation::Play() {
    AnimationClip* clip = _clip.Get();
    if (!clip) return false;
    // RemoveClip leaves the default clip set, so its state may have to be made again here.
    if (!GetState(clip->Name())) AddClip(clip, clip->Name());
    return Play(clip->Name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    // This comes before the others are stopped, so a failed Play leaves what is playing untouched.
    if (!target || !target->Clip()) return false;
    for (auto& state : _states)
        if (state.get() != target && state->_enabled) {
            state->_enabled = false;
            state->_time = 0.0f;
        }
    target->_enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& state : _states) {
        state->_enabled = false;
        state->_time = 0.0f;
    }
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* state = GetState(name)) {
        state->_enabled = false;
        state->_time = 0.0f;
    }
}

void Animation::Rewind() {
    for (auto& state : _states) state->_time = 0.0f;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* state = GetState(name)) state->_time = 0.0f;
}

// Stopped states are skipped: to pose one at a chosen time, enable it and set its time before the
// call.
void Animation::Sample() {
    for (auto& state : _states)
        if (state->_enabled) Apply(*state);
}

bool Animation::IsPlaying() const {
    for (const auto& state : _states)
        if (state->_enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& state : _states)
        if (state->_name == name) return state->_enabled;
    return false;
}

void Animation::Start() {
    // A state started before the first frame is not replaced by the default clip.
    if (_playAutomatically && !IsPlaying()) Play();
}

void Animation::Update() {
    const float dt = Time::DeltaTime();
    for (auto& state : _states)
        if (state->_enabled) Advance(*state, dt);
}

void Animation::Apply(AnimationState& state) {
    AnimationClip* clip = state.Clip();
    GameObject* go = GetGameObject();
    if (!clip || !go) return;
    const float length = clip->Length();
    const WrapMode mode = state._wrapMode == WrapMode::Default ? clip->GetWrapMode() : state._wrapMode;
    float t = state._time;
    if (length > 0.0f) {
        switch (mode) {
        // Floor, unlike truncation, also brings negative times into range: with a length of 2, 5
        // becomes 1 and -0.5 becomes 1.5.
        case WrapMode::Loop: t = t - length * std::floor(t / length); break;
        case WrapMode::PingPong: {
            // One cycle is there and back. With a length of 2, a time of 6.5 gives a cycle
            // position of 2.5, past the turn, and so samples at 1.5.
            const float cycle = t - 2.0f * length * std::floor(t / (2.0f * length));
            t = cycle <= length ? cycle : 2.0f * length - cycle;
            break;
        }
        default: t = std::clamp(t, 0.0f, length); break;
        }
    } else {
        // An empty clip would make the wraps above divide by zero.
        t = 0.0f;
    }
    clip->SampleAnimation(*go, t);
}

void Animation::Advance(AnimationState& state, float dt) {
    state._time += dt * state._speed;
    // The pose comes before the end check, so a step past the end still shows the last pose: 1.9 s
    // plus 0.3 s on a 2 s clip samples at 2, then the state stops.
    Apply(state);
    const WrapMode mode = state._wrapMode == WrapMode::Default && state.Clip() ? state.Clip()->GetWrapMode() : state._wrapMode;
    const bool once = mode == WrapMode::Once || mode == WrapMode::Default;
    const float length = state.Length();
    // Time 0 is still inside the clip, but a backward run from there ends on its first step; set
    // the time to the length first. A state with an empty clip or none has length 0 and ends on
    // its first forward step.
    if (once && (state._time >= length || state._time < 0.0f)) {
        // The last pose stays; the state stops and rewinds.
        state._enabled = false;
        state._time = 0.0f;
    }
}

} // namespace Engine
