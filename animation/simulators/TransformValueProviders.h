// Providers of a transform's position, scale and rotation, local or as seen in the world.
// Each finds its transform on the target it is given (the transform itself, a scene object
// or a component); a missing or destroyed transform reads zero (identity for rotations)
// and ignores writes.
#pragma once

#include <memory>

#include "animation/simulators/ValueProvider.h"
#include "common/helpers/ComponentHelper.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Cairn::ValueProviders {

// A provider of one value of a component found on its target.
template <class TComponent, class TValue>
class ComponentValueProvider : public AbstractValueProvider<TValue> {
protected:
    ComponentValueProvider() = default;
    explicit ComponentValueProvider(const ValueTarget& obj)
        : _target(Cairn::Helpers::ComponentHelper::GetComponent<TComponent>(obj.Object())) {}

    TComponent* Target() const { return _target.Get(); }

    // A provider of type P on `obj`, or null when `obj` has no TComponent.
    template <class P>
    static std::shared_ptr<P> InstantiateOn(const ValueTarget& obj) {
        if (!Cairn::Helpers::ComponentHelper::GetComponent<TComponent>(obj.Object())) return nullptr;
        return std::make_shared<P>(obj);
    }

private:
    Engine::Ref<TComponent> _target;
};

// The world position.
class TransformGlobalPositionProvider final : public ComponentValueProvider<Engine::Transform, Engine::Vector3> {
public:
    TransformGlobalPositionProvider() = default;
    explicit TransformGlobalPositionProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformGlobalPositionProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformGlobalPositionProvider>(obj);
    }
    Engine::Vector3 Value() const override;
    void SetValue(const Engine::Vector3& value) override;
};

// The local position.
class TransformLocalPositionProvider final : public ComponentValueProvider<Engine::Transform, Engine::Vector3> {
public:
    TransformLocalPositionProvider() = default;
    explicit TransformLocalPositionProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformLocalPositionProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformLocalPositionProvider>(obj);
    }
    Engine::Vector3 Value() const override;
    void SetValue(const Engine::Vector3& value) override;
};

// The scale as seen in the world, parents included. A write sets the local scale that
// gives that world scale; an axis on which the parents' scale is 0 keeps its local scale
// (no scale can change it there).
class TransformGlobalScaleProvider final : public ComponentValueProvider<Engine::Transform, Engine::Vector3> {
public:
    TransformGlobalScaleProvider() = default;
    explicit TransformGlobalScaleProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformGlobalScaleProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformGlobalScaleProvider>(obj);
    }
    Engine::Vector3 Value() const override;
    void SetValue(const Engine::Vector3& value) override;
};

// The local scale.
class TransformLocalScaleProvider final : public ComponentValueProvider<Engine::Transform, Engine::Vector3> {
public:
    TransformLocalScaleProvider() = default;
    explicit TransformLocalScaleProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformLocalScaleProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformLocalScaleProvider>(obj);
    }
    Engine::Vector3 Value() const override;
    void SetValue(const Engine::Vector3& value) override;
};

// The world rotation.
class TransformGlobalRotationProvider final : public ComponentValueProvider<Engine::Transform, Engine::Quaternion> {
public:
    TransformGlobalRotationProvider() = default;
    explicit TransformGlobalRotationProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformGlobalRotationProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformGlobalRotationProvider>(obj);
    }
    Engine::Quaternion Value() const override;
    void SetValue(const Engine::Quaternion& value) override;
};

// The local rotation.
class TransformLocalRotationProvider final : public ComponentValueProvider<Engine::Transform, Engine::Quaternion> {
public:
    TransformLocalRotationProvider() = default;
    explicit TransformLocalRotationProvider(const ValueTarget& obj) : ComponentValueProvider(obj) {}
    static std::shared_ptr<TransformLocalRotationProvider> Instantiate(const ValueTarget& obj) {
        return InstantiateOn<TransformLocalRotationProvider>(obj);
    }
    Engine::Quaternion Value() const override;
    void SetValue(const Engine::Quaternion& value) override;
};

} // namespace Cairn::ValueProviders
