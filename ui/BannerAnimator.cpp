/*
 * Shifts the content aside and slides it back with a delayed, eased tween, once per enabling:
 * OnEnable rearms the flag that the first usable dimension change sets.
 */
#include "ui/BannerAnimator.h"

#include <memory>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Sequence.h"

void BannerAnimator::OnEnable() { _animated = false; }

void BannerAnimator::OnRectTransformDimensionsChange() {
    if (_animated) return;
    Engine::Transform* content = _content.Get();
    if (!content) return;
    // Read before the shift, because this is where the slide ends: from x = 0 with direction (1,
    // 0, 0) the content jumps to 400 and the tween heads back to 0.
    const Engine::Vector3 home = content->LocalPosition();
    content->SetLocalPosition(home + _direction * OFFSET);
    auto slide = std::make_shared<Tween::PositionTo>(Engine::Vector3(home.x, home.y, 0.0f), DURATION, Engine::Space::Self,
                                                     Tween::Axes::All);
    Tween::TransformTargetExtension::RunTween(
        GetTransform(), std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(DELAY),
                                                          std::make_shared<Tween::EaseExponentialOut>(slide)));
    // Not reached without content, so a later dimension change tries again.
    _animated = true;
}
