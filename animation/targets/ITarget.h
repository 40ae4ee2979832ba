// The interface every tween reads and writes its target through: transform values, colour,
// sprite dimensions and visibility, plus running and stopping tweens on the target.
// Targets are scene components (transform, sprite and label targets).
#pragma once

#include <memory>

#include "animation/tweens/TimeMode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tween {

class BaseTween;
class TweenManager;

namespace detail {
struct TargetEntry;
} // namespace detail

// What a tween animates. Rotations are Euler angles in degrees.
class ITarget {
public:
    // A target that still has tweens when it goes takes them out of the manager (each gets
    // Stop), so the manager never holds a target that no longer exists.
    virtual ~ITarget();

    virtual Engine::Vector3 Scale() const = 0;
    virtual void SetScale(const Engine::Vector3& value) = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual void SetPosition(const Engine::Vector3& value) = 0;
    virtual Engine::Vector3 LocalPosition() const = 0;
    virtual void SetLocalPosition(const Engine::Vector3& value) = 0;
    virtual Engine::Vector3 Rotation() const = 0;
    virtual void SetRotation(const Engine::Vector3& value) = 0;
    virtual Engine::Vector3 LocalRotation() const = 0;
    virtual void SetLocalRotation(const Engine::Vector3& value) = 0;
    virtual Engine::Color Color() const = 0;
    virtual void SetColor(const Engine::Color& value) = 0;
    virtual Engine::Vector2 Dimensions() const = 0;
    virtual void SetDimensions(const Engine::Vector2& value) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool value) = 0;

    // Hands `tween` to the manager for this target.
    virtual void RunTween(std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default) = 0;
    // Stops one running tween instance of this target; nothing when it is not running here.
    virtual void StopTween(const BaseTween* tween) = 0;
    // Stops the first running tween of this target with that tag.
    virtual void StopTween(int tag) = 0;
    virtual void StopAllTweens() = 0;

protected:
    ITarget() = default;
    // The manager's slot belongs to this object alone; copies start without tweens.
    ITarget(const ITarget&) {}
    ITarget& operator=(const ITarget&) { return *this; }

private:
    friend class TweenManager;
    // The manager's entry for this target while it has tweens; lets the manager find the
    // entry without searching its target list.
    detail::TargetEntry* _tweenEntry = nullptr;
};

} // namespace Tween
