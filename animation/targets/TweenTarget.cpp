/*
 * Supplies what tween targets have in common: transform values come from the object's cached
 * transform, visibility from its active flag, and tween control is passed to the one TweenManager.
 * Colour and dimensions have no source at this level, so they log a warning until a derived target
 * overrides them.
 */
#include "animation/targets/TweenTarget.h"

#include "animation/tweens/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace Tween {

// Scale is the local scale, unlike Position and Rotation, which have separate local versions.
Engine::Vector3 TweenTarget::Scale() const { return CachedTransform()->LocalScale(); }
void TweenTarget::SetScale(const Engine::Vector3& value) { CachedTransform()->SetLocalScale(value); }

Engine::Vector3 TweenTarget::Position() const { return CachedTransform()->Position(); }
void TweenTarget::SetPosition(const Engine::Vector3& value) { CachedTransform()->SetPosition(value); }

Engine::Vector3 TweenTarget::LocalPosition() const { return CachedTransform()->LocalPosition(); }
void TweenTarget::SetLocalPosition(const Engine::Vector3& value) { CachedTransform()->SetLocalPosition(value); }

Engine::Vector3 TweenTarget::Rotation() const { return CachedTransform()->EulerAngles(); }
void TweenTarget::SetRotation(const Engine::Vector3& value) { CachedTransform()->SetEulerAngles(value); }

Engine::Vector3 TweenTarget::LocalRotation() const { return CachedTransform()->LocalEulerAngles(); }
void TweenTarget::SetLocalRotation(const Engine::Vector3& value) { CachedTransform()->SetLocalEulerAngles(value); }

// Warns instead of throwing, so the caller carries on with white as the value read. Derived
// targets with a colour source replace this and throw when that source is missing.
Engine::Color TweenTarget::Color() const {
    Engine::Debug::LogWarning(
        Engine::Format("Color is not supported by unspecified TweenTarget component on game object {0}", GetGameObject()->Name()),
        GetGameObject());
    return Engine::Color::White();
}

// The value is dropped and nothing on the object changes; each call logs again.
void TweenTarget::SetColor(const Engine::Color& value) {
    Engine::Debug::LogWarning(
        Engine::Format("Color is not supported by unspecified TweenTarget component on game object {0}", GetGameObject()->Name()),
        GetGameObject());
}

Engine::Vector2 TweenTarget::Dimensions() const {
    Engine::Debug::LogWarning(Engine::Format("Dimensions is not supported by unspecified TweenTarget component on game object {0}",
                                             GetGameObject()->Name()),
                              GetGameObject());
    // Zero stands in for a size, so a tween that reads its start here begins from (0, 0).
    return Engine::Vector2(0.0f, 0.0f);
}

void TweenTarget::SetDimensions(const Engine::Vector2& value) {
    Engine::Debug::LogWarning(Engine::Format("Dimensions is not supported by unspecified TweenTarget component on game object {0}",
                                             GetGameObject()->Name()),
                              GetGameObject());
}

// Visibility belongs to the whole game object, so hiding a target deactivates the object and not
// just one renderer.
bool TweenTarget::Visible() const { return GetGameObject()->ActiveSelf(); }
void TweenTarget::SetVisible(bool value) { GetGameObject()->SetActive(value); }

// The target passes itself as the key under which the manager files the tween; the calls below
// must use the same pointer to find it.
void TweenTarget::RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    TweenManager::Instance().AddTween(this, std::move(tween), timeMode);
}

void TweenTarget::StopTween(const BaseTween* tween) { TweenManager::Instance().RemoveTween(this, tween); }

void TweenTarget::StopTween(int tag) { TweenManager::Instance().RemoveTween(this, tag); }

void TweenTarget::StopAllTweens() { TweenManager::Instance().RemoveTarget(this); }

// Takes the tweens out as soon as the component is destroyed, ahead of ~ITarget, which covers a
// target that still has some. A derived class that overrides this should call it too.
void TweenTarget::OnDestroy() { TweenManager::Instance().RemoveTarget(this); }

} // namespace Tween
