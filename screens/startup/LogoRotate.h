// The title page's two logo frames: they turn in (a turn about the forward axis, then a slower
// second one, while growing to their target scale) and turn out (the same turns onward, while
// shrinking back).
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

class LogoRotate : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> _frame0;
    Engine::Ref<Engine::SpriteRenderer> _frame1;
    // Seconds of the first turn and of the scaling.
    float appearTime = 0.8f;
    // Seconds of the second turn.
    float afterAppearTime = 3.0f;
    // Degrees of each turn about the forward axis.
    float rotateAngle = 60.0f;
    float beginScale = 0.2f;
    float targetScale = 1.0f;

    // Each frame turns by rotateAngle over appearTime, then again over afterAppearTime, while
    // it scales to targetScale over appearTime. Nothing without both frames.
    void RotateIn();
    // The same two turns, while the frames scale back to beginScale over appearTime. Nothing
    // without both frames.
    void RotateOut();

protected:
    // Gives both frames the scale beginScale (once, also when a turn comes first).
    void Start() override;

private:
    void ApplyBeginScale();
    void Turn(float scale);

    bool _scaled = false;
};
