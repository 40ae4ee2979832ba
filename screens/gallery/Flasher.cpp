/*
 * Plays a one-shot flash on a single sprite: the sprite is made transparent and enlarged, switched
 * on, faded in and out by a tween sequence, then switched off again by the sequence's last step.
 */
#include "screens/gallery/Flasher.h"

#include <memory>

#include "animation/actions/ColorActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/eases/EaseSin.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "storage/savedata/Player.h"
#include "ui/Palette.h"

namespace Korrimond {

void Flasher::Flash() {
    Engine::SpriteRenderer* sprite = FlashSprite.Get();
    if (!sprite) return;
    // Stopped first, or the last step of the earlier flash would switch the sprite off in the
    // middle of the new one.
    Tween::SpriteRendererTargetExtension::StopAllTweens(sprite);
    const bool light = Player::Instance().LightMode();
    // In the night theme start and peak share one colour and differ in opacity alone.
    Engine::Color start = light ? Palette::WhiteTransparent : Palette::DarkBack;
    start.a = 0.0f;
    const Engine::Color peak = light ? Engine::Color(1.0f, 1.0f, 1.0f, 0.9f) : Palette::DarkBack;
    sprite->SetColor(start);
    sprite->GetTransform()->SetLocalScale(Engine::Vector3(FLASH_SCALE, FLASH_SCALE, 1.0f));
    sprite->GetGameObject()->SetActive(true);
    // The closing step runs about 0.9 s later, so it holds a Ref and checks it again.
    const Engine::Ref<Engine::SpriteRenderer> target(sprite);
    Tween::SpriteRendererTargetExtension::RunTween(
        sprite, std::make_shared<Tween::Sequence>(
                    std::make_shared<Tween::EaseExponentialOut>(std::make_shared<Tween::ColorTo>(peak, FLASH_IN_TIME)),
                    std::make_shared<Tween::EaseSinOut>(std::make_shared<Tween::OpacityTo>(0.0f, FLASH_OUT_TIME)),
                    std::make_shared<Tween::InvokeAction<>>([target] {
                        if (Engine::SpriteRenderer* shown = target.Get()) shown->GetGameObject()->SetActive(false);
                    })));
}

} // namespace Korrimond
