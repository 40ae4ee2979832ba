/*
 * Starts the effects through a function table and a text maker kept in the engine's service state,
 * so this code calls neither the tween library nor the UI toolkit by name. Both registrations have
 * to come before the first effect, since an effect that finds its part absent logs an error and
 * returns.
 */
#include "common/helpers/HelpEffects.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Help {

namespace {

// The maker the current runtime's game registered.
struct TextMakerSlot {
    FloatingTextMaker maker;
};

FloatingTextMaker& TextMaker() { return Engine::ServiceState<TextMakerSlot>().maker; }

// The run's effect tweens, registered by the tween library.
EffectTweens& Tweens() { return Engine::ServiceState<EffectTweens>(); }

bool HaveTweens(const char* effect) {
    const EffectTweens& tweens = Tweens();
    // The table counts only as a whole: if just flyAway is null, the two bounces are refused as
    // well.
    if (tweens.bounceInner && tweens.bounceOuter && tweens.flyAway) return true;
    Engine::Debug::LogError(std::string(effect) + ": no effect tweens are registered");
    return false;
}

} // namespace

void BounceInner(Engine::Transform* transform) {
    if (HaveTweens("BounceInner")) Tweens().bounceInner(transform);
}

void BounceOuter(Engine::Transform* transform) {
    if (HaveTweens("BounceOuter")) Tweens().bounceOuter(transform);
}

void SetEffectTweens(const EffectTweens& tweens) { Tweens() = tweens; }

void SetFloatingTextMaker(FloatingTextMaker maker) { TextMaker() = std::move(maker); }

void FlyAway(const std::string& text, Engine::Font* font, int size, const Engine::Color& color,
             const Engine::Vector3& position, float shift) {
    const FloatingTextMaker& maker = TextMaker();
    if (!maker) {
        Engine::Debug::LogError("FlyAway: no floating text maker is registered");
        return;
    }
    // Both checks come before Create, so a refused call leaves no object without a label or a
    // tween to destroy it.
    if (!HaveTweens("FlyAway")) return;
    Engine::GameObject* object = Engine::GameObject::Create("FlyAwayText");
    object->GetTransform()->SetPosition(position);
    Tween::ITarget* label = maker(*object, text, font, size, color);
    Tweens().flyAway(label, object, color, shift);
}

} // namespace Help
