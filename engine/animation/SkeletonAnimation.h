// The keyframed rig of animated labels and buttons: a skeleton is the object's own hierarchy
// (its bones are the object and its named descendants), its animations are named clips of
// bone curves, and its animation state plays one animation per track, looping or once,
// later tracks posing over earlier ones. It reuses the clip animation's clips and sampling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

// One animation playing on a track.
class TrackEntry {
public:
    TrackEntry(std::string name, AnimationClip* clip, bool loop) : _name(std::move(name)), _clip(clip), _loop(loop) {}

    const std::string& AnimationName() const { return _name; }
    AnimationClip* Animation() const { return _clip.Get(); }
    bool Loop() const { return _loop; }
    // Seconds played; a looping entry keeps counting past the length.
    float TrackTime() const { return _time; }
    // Whether a non-looping entry has reached its end (it then holds its last pose).
    bool IsComplete() const;

private:
    friend class SkeletonAnimationState;
    std::string _name;
    Ref<AnimationClip> _clip;
    bool _loop;
    float _time = 0.0f;
};

// The tracks of a skeleton.
class SkeletonAnimationState {
public:
    // Finds an animation of the skeleton by name (null when there is none).
    using Finder = std::function<AnimationClip*(const std::string&)>;
    explicit SkeletonAnimationState(Finder finder) : _finder(std::move(finder)) {}

    // Plays the animation `animationName` on track `trackIndex` from its start, replacing
    // what the track played. Null, with a warning, when the skeleton has no such animation
    // or the track index is negative; the track is then left as it was.
    TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    // What track `trackIndex` plays, or null.
    TrackEntry* GetCurrent(int trackIndex) const;
    // Stops a track (the pose stays as it is).
    void ClearTrack(int trackIndex);
    void ClearTracks();

    // Advances every track by `delta` seconds.
    void Update(float delta);
    // Poses `root` from every track, lowest track first.
    void Apply(GameObject& root) const;

private:
    Finder _finder;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;
};

// The skeleton component: its animations and its animation state, stepped each frame with
// the scaled frame time times TimeScale.
class SkeletonAnimation : public Behaviour {
public:
    SkeletonAnimation();

    // Adds `clip` as the animation `name` (replacing one of that name).
    void AddAnimation(const std::string& name, AnimationClip* clip);
    AnimationClip* FindAnimation(const std::string& name) const;

    SkeletonAnimationState* AnimationState() { return &_state; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

protected:
    void Update() override;

private:
    std::unordered_map<std::string, Ref<AnimationClip>> _animations;
    SkeletonAnimationState _state;
    float _timeScale = 1.0f;
};

} // namespace Engine
