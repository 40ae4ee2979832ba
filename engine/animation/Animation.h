// The clip animation component: named clips of keyframed transform curves on a scene
// object, each with a playback state (time, speed, wrap mode). Playing states advance with
// the scaled frame time in the component's Update and apply their pose; Sample applies the
// pose of the current times at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Engine {

// The playback of one clip in an Animation.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClip* clip);

    const std::string& Name() const { return _name; }
    AnimationClip* Clip() const { return _clip.Get(); }
    // Seconds into the clip; the wrap mode applies when it passes the length.
    float Time() const { return _time; }
    void SetTime(float time) { _time = time; }
    float Length() const;
    // Time over length (0 for an empty clip).
    float NormalizedTime() const;
    // Multiplies the frame time; negative runs backwards.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Playing.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Default takes the clip's mode.
    WrapMode GetWrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }

private:
    friend class Animation;
    std::string _name;
    Ref<AnimationClip> _clip;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _enabled = false;
    WrapMode _wrapMode = WrapMode::Default;
};

// Plays clips on its object.
class Animation : public Behaviour {
public:
    // The default clip (Play without a name); it is added as a state under its own name.
    AnimationClip* Clip() const { return _clip.Get(); }
    void SetClip(AnimationClip* clip);
    // Plays the default clip on the component's first frame when nothing plays yet.
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    // Adds `clip` as a state named `newName` (replacing a state of that name).
    void AddClip(AnimationClip* clip, const std::string& newName);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // The state named `name`, or null.
    AnimationState* operator[](const std::string& name) { return GetState(name); }
    AnimationState* GetState(const std::string& name);
    // Every state, in the order they were added.
    std::vector<AnimationState*> States();

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named state from where it stands and stops every other; false when there
    // is no such state.
    bool Play(const std::string& name);
    // Stops every state and rewinds it; the pose stays as it is.
    void Stop();
    void Stop(const std::string& name);
    // Sets every state's time (or the named one's) to 0; the pose is applied on Sample or
    // the next step.
    void Rewind();
    void Rewind(const std::string& name);
    // Applies the pose of every playing state at its current time now.
    void Sample();
    // Any state playing (or the named one).
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(AnimationState& state);
    void Advance(AnimationState& state, float dt);

    Ref<AnimationClip> _clip;
    bool _playAutomatically = true;
    std::vector<std::unique_ptr<AnimationState>> _states;
};

} // namespace Engine
