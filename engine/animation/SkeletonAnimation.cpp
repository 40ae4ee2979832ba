/*
 * Plays one named clip per track and poses the object's hierarchy from them. SetAnimation puts an
 * entry in the slot of its track; the component's Update then advances the entries and applies
 * them from the lowest track up. There is no blending: where two tracks drive the same value, the
 * higher one overwrites it.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Engine {

bool TrackEntry::IsComplete() const {
    const AnimationClip* clip = _clip.Get();
    // Update holds a non-looping entry at exactly the clip's length, which is why equality counts
    // as the end. An entry whose clip is gone counts as complete.
    return !_loop && (!clip || _time >= clip->Length());
}

TrackEntry* SkeletonAnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    AnimationClip* clip = _finder ? _finder(animationName) : nullptr;
    if (!clip || trackIndex < 0) {
        Debug::LogWarning("Skeleton animation: no animation \"" + animationName + "\" to set on track " + std::to_string(trackIndex));
        return nullptr;
    }
    // Slots skipped over stay null: setting track 3 first leaves 0 to 2 empty, so code that walks
    // the tracks must test each entry.
    if (static_cast<std::size_t>(trackIndex) >= _tracks.size()) _tracks.resize(static_cast<std::size_t>(trackIndex) + 1);
    // Setting the same animation again also restarts it. The old entry is destroyed, so pointers
    // to it must not be used afterwards.
    _tracks[static_cast<std::size_t>(trackIndex)] = std::make_unique<TrackEntry>(animationName, clip, loop);
    return _tracks[static_cast<std::size_t>(trackIndex)].get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<std::size_t>(trackIndex)].get();
}

void SkeletonAnimationState::ClearTrack(int trackIndex) {
    // The slot is emptied rather than erased, because erasing it would shift the higher tracks to
    // other indices.
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < _tracks.size()) _tracks[static_cast<std::size_t>(trackIndex)].reset();
}

void SkeletonAnimationState::ClearTracks() { _tracks.clear(); }

void SkeletonAnimationState::Update(float delta) {
    for (auto& entry : _tracks) {
        if (!entry) continue;
        const AnimationClip* clip = entry->_clip.Get();
        const float length = clip ? clip->Length() : 0.0f;
        entry->_time += delta;
        if (!entry->_loop && entry->_time > length) entry->_time = length;
    }
}

void SkeletonAnimationState::Apply(GameObject& root) const {
    for (const auto& entry : _tracks) {
        // A finished entry is still applied, so it keeps overriding lower tracks until it is
        // cleared or replaced.
        if (!entry) continue;
        const AnimationClip* clip = entry->_clip.Get();
        if (!clip) continue;
        const float length = clip->Length();
        float t = entry->_time;
        if (length <= 0.0f) t = 0.0f;
        else if (entry->_loop) t -= length * std::floor(t / length);
        clip->SampleAnimation(root, t);
    }
}

// The finder holds this component's address, so the component must not be copied or moved.
SkeletonAnimation::SkeletonAnimation() : _state([this](const std::string& name) { return FindAnimation(name); }) {}

// An entry already playing under this name keeps its old clip until it is set again.
void SkeletonAnimation::AddAnimation(const std::string& name, AnimationClip* clip) { _animations[name] = clip; }

AnimationClip* SkeletonAnimation::FindAnimation(const std::string& name) const {
    const auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : found->second.Get();
}

void SkeletonAnimation::Update() {
    // Time moves before the pose, so a newly set animation first shows one step in. A time scale
    // of 0 freezes the tracks, yet the pose is still written each frame.
    _state.Update(Time::DeltaTime() * _timeScale);
    if (GameObject* root = GetGameObject()) _state.Apply(*root);
}

} // namespace Engine
