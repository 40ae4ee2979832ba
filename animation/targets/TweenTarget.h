// The target component for a scene object's transform and visibility, the base of the
// colour-source targets (sprites, graphics, renderers). Colour and dimensions are not
// supported here: they warn and read as white and zero.
#pragma once

#include <memory>

#include "animation/targets/ITarget.h"
#include "engine/scene/GameObject.h"
#include "framework/core/SceneComponentWrapper.h"

namespace Tween {

// A tween target on a scene object: scale, positions and rotations of its transform, and
// whether the object is set active.
class TweenTarget : public Cairn::SceneComponentWrapper, public ITarget {
public:
    TweenTarget() = default;

    // Local scale.
    Engine::Vector3 Scale() const override;
    void SetScale(const Engine::Vector3& value) override;
    Engine::Vector3 Position() const override;
    void SetPosition(const Engine::Vector3& value) override;
    Engine::Vector3 LocalPosition() const override;
    void SetLocalPosition(const Engine::Vector3& value) override;
    // Euler degrees as the engine reads them back (each angle in 0 to 360).
    Engine::Vector3 Rotation() const override;
    void SetRotation(const Engine::Vector3& value) override;
    Engine::Vector3 LocalRotation() const override;
    void SetLocalRotation(const Engine::Vector3& value) override;
    // Not supported: each read and write logs a warning in every build; reads give white.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;
    // Not supported: each read and write logs a warning in every build; reads give (0, 0).
    Engine::Vector2 Dimensions() const override;
    void SetDimensions(const Engine::Vector2& value) override;
    // The object's own active flag (not whether its parents are active).
    bool Visible() const override;
    void SetVisible(bool value) override;

    void RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) override;
    void StopTween(const BaseTween* tween) final;
    void StopTween(int tag) final;
    void StopAllTweens() final;

    // The first T on the object, or a new T added to it. Throws Engine::NullReferenceException
    // for a null object.
    template <class T>
    static T* GetInstance(Engine::GameObject* owner) {
        if (!owner) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
        if (T* found = owner->GetComponent<T>()) return found;
        return owner->AddComponent<T>();
    }

protected:
    // The wrapper's cached transform; reading it only fills the cache.
    Engine::Transform* CachedTransform() const { return const_cast<TweenTarget*>(this)->transform(); }

    // Stops the target's tweens at once, before the manager would notice on its next step.
    void OnDestroy() override;
};

} // namespace Tween
