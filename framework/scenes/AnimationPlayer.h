// The animation player a screen or dialog root may carry: plays named clips on its object.
// The engine has no clip animation of its own, so this is the seam the clip-driven scene
// transitions talk to; a concrete player (or a test double) derives from it.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Cairn {

// Plays named animation clips; scene transitions switch it on while they run.
class AnimationPlayer : public Engine::Behaviour {
public:
    // Starts the clip from its first frame at the current speed. The clips of a root call
    // RootObject::SetHidedTrue and SetHidedFalse from their animation events.
    virtual void Play(const std::string& clipName) = 0;

    // Playback speed; 0 holds the clip on its current frame.
    float Speed() const { return _speed; }
    virtual void SetSpeed(float speed) { _speed = speed; }

protected:
    AnimationPlayer() = default;

private:
    float _speed = 1.0f;
};

} // namespace Cairn
