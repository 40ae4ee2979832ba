// A small looping effect for artwork previews: every two seconds the object bounces (its
// scale pulses by a curve), glares (the puzzle's shader wave runs from its first polygon),
// or both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
}

// Plays its effect on the first frame after more than `period` seconds of scaled time.
class ObjectBouncer : public Engine::MonoBehaviour {
public:
    // Which effect plays.
    enum class Type : std::int32_t { Bounce = 0, Glare = 1, BounceAndGlare = 2 };

    // Editor: the effect, and the curve of the bounce (its value is added to the scale, so a
    // curve that comes back to 0 pulses and ends at the scale it started from).
    Type type = Type::Bounce;
    std::shared_ptr<Engine::AnimationCurve> animationCurve;

    // Seconds between two effects.
    float period = 2.0f;

    // The puzzle added at wake for the glare kinds; null for Bounce.
    Engine::MonoBehaviour* GetPuzzle() const { return _puzzle.Get(); }

    // How the glare kinds reach the puzzle that draws the artwork: `attach` adds it to the
    // preview object, prepared at the gallery's preview size and filled; `wave` runs its
    // shader wave from the first polygon. The game's screens register it at start-up
    // (Gallery::RegisterPreviewGlare); without it the glare kinds log an error at wake and
    // only bounce.
    struct PreviewGlare {
        std::function<Engine::MonoBehaviour*(Engine::GameObject& object)> attach;
        std::function<void(Engine::MonoBehaviour& puzzle)> wave;
    };
    static void SetPreviewGlare(PreviewGlare glare);

protected:
    // For the glare kinds: adds the puzzle to this object (which carries an artwork's polygon
    // mesh) through the registered preview glare.
    void Awake() override;
    void Update() override;

private:
    Engine::Routine Effect(Type effect);
    void Bounce();
    void Glare();

    Engine::Ref<Engine::MonoBehaviour> _puzzle;
    float _time = 0.0f;
};
