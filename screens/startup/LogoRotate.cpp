/*
 * Animates two logo frames together by starting tweens on their sprite renderers. RotateIn and
 * RotateOut share Turn and differ only in the scale they end at.
 */
#include "screens/startup/LogoRotate.h"

#include <memory>

#include "animation/actions/RotationActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/Union.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

void LogoRotate::Start() { ApplyBeginScale(); }

void LogoRotate::ApplyBeginScale() {
    // The flag keeps a Start that comes after the first turn from resetting the scale under a
    // running tween.
    if (_scaled) return;
    _scaled = true;
    for (Engine::SpriteRenderer* frame : {_frame0.Get(), _frame1.Get()})
        if (frame) frame->GetTransform()->SetLocalScale(Engine::Vector3(beginScale, beginScale, beginScale));
}

void LogoRotate::RotateIn() { Turn(targetScale); }

void LogoRotate::RotateOut() { Turn(beginScale); }

void LogoRotate::Turn(float scale) {
    Engine::SpriteRenderer* frame0 = _frame0.Get();
    Engine::SpriteRenderer* frame1 = _frame1.Get();
    if (!frame0 || !frame1) return;
    ApplyBeginScale();
    const Engine::Vector3 turn = Engine::Vector3(0.0f, 0.0f, 1.0f) * rotateAngle;
    // Each frame gets tweens of its own. The turns run one after the other beside the scaling:
    // with the defaults 60 degrees in 0.8 s and 60 more in 3 s, while the scale is done after 0.8
    // s.
    for (Engine::SpriteRenderer* frame : {frame0, frame1}) {
        Tween::SpriteRendererTargetExtension::RunTween(
            frame, std::make_shared<Tween::Sequence>(std::make_shared<Tween::RotationBy>(turn, appearTime, Engine::Space::Self),
                                                     std::make_shared<Tween::RotationBy>(turn, afterAppearTime, Engine::Space::Self)));
        Tween::SpriteRendererTargetExtension::RunTween(frame, std::make_shared<Tween::ScaleTo>(scale, appearTime));
    }
}
