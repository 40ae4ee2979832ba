// Value providers: small objects that read and write one animatable value of one target
// (a transform's position, a material's colour, a camera's size...). The tween simulators
// know no component kinds; they ask the provider factory for a provider by value kind and
// read and write through it. Also the target a lookup is given (an engine object, a
// provider, or a list of targets) and the mediator contract the factory resolves kinds with.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Cairn::ValueProviders {

// A value read and written boxed, whatever its type.
class IValueObjProvider {
public:
    virtual ~IValueObjProvider() = default;
    virtual std::any ValueObj() const = 0;
    // std::invalid_argument when `value` does not hold the provider's type.
    virtual void SetValueObj(const std::any& value) = 0;
};

// A value of type TValue.
template <class TValue>
class IValueProvider : public IValueObjProvider {
public:
    virtual TValue Value() const = 0;
    virtual void SetValue(const TValue& value) = 0;
};

// Base of every provider: the boxed access goes through the typed one.
template <class TValue>
class AbstractValueProvider : public IValueProvider<TValue> {
public:
    std::any ValueObj() const override { return std::any(this->Value()); }
    void SetValueObj(const std::any& value) override {
        const TValue* typed = std::any_cast<TValue>(&value);
        if (!typed) throw std::invalid_argument("The value is not of the provider's type.");
        this->SetValue(*typed);
    }
};

// A provider over a getter and a setter.
template <class TValue>
class ProxyValueProvider final : public AbstractValueProvider<TValue> {
public:
    ProxyValueProvider(std::function<TValue()> getFunc, std::function<void(TValue)> setFunc)
        : _getFunc(std::move(getFunc)), _setFunc(std::move(setFunc)) {}
    TValue Value() const override { return _getFunc(); }
    void SetValue(const TValue& value) override { _setFunc(value); }

private:
    std::function<TValue()> _getFunc;
    std::function<void(TValue)> _setFunc;
};

// What a provider lookup is asked about: an engine object (scene object, component or
// material), a provider itself, or a collection of such targets. The empty target is none.
class ValueTarget {
public:
    ValueTarget() = default;
    ValueTarget(std::nullptr_t) {}
    ValueTarget(Engine::Object* object) : _object(object) {}
    ValueTarget(std::shared_ptr<IValueObjProvider> provider) : _provider(std::move(provider)) {}
    template <class P, class = std::enable_if_t<std::is_base_of_v<IValueObjProvider, P>>>
    ValueTarget(std::shared_ptr<P> provider) : _provider(std::move(provider)) {}

    // A collection: lookups answer one entry per element, in order.
    static ValueTarget List(std::vector<ValueTarget> elements) {
        ValueTarget target;
        target._isCollection = true;
        target._elements = std::move(elements);
        return target;
    }

    bool IsCollection() const { return _isCollection; }
    const std::vector<ValueTarget>& Elements() const { return _elements; }
    // The engine object, or null (also once it is destroyed).
    Engine::Object* Object() const { return _object.Get(); }
    const std::shared_ptr<IValueObjProvider>& Provider() const { return _provider; }

private:
    Engine::Ref<Engine::Object> _object;
    std::shared_ptr<IValueObjProvider> _provider;
    bool _isCollection = false;
    std::vector<ValueTarget> _elements;
};

// Resolves one value kind on a target.
class IValueProviderMediator {
public:
    virtual ~IValueProviderMediator() = default;
    // A provider for `obj`, or null when this kind cannot be served for it.
    virtual std::shared_ptr<IValueObjProvider> GetProvider(const ValueTarget& obj) = 0;
};

// A mediator that tries provider makers in order and answers the first non-null result.
class SimpleValueProviderMediator final : public IValueProviderMediator {
public:
    using Maker = std::function<std::shared_ptr<IValueObjProvider>(const ValueTarget&)>;

    explicit SimpleValueProviderMediator(std::vector<Maker> valueProviderSequence)
        : _valueProviderSequence(std::move(valueProviderSequence)) {}

    std::shared_ptr<IValueObjProvider> GetProvider(const ValueTarget& obj) override {
        for (const Maker& maker : _valueProviderSequence)
            if (std::shared_ptr<IValueObjProvider> provider = maker(obj)) return provider;
        return nullptr;
    }

private:
    std::vector<Maker> _valueProviderSequence;
};

// The value-kind names; each equals its own identifier.
namespace ValueKind {
inline constexpr const char* Vector3_TransformLocalPosition = "Vector3_TransformLocalPosition";
inline constexpr const char* Vector3_TransformGlobalPosition = "Vector3_TransformGlobalPosition";
inline constexpr const char* Vector3_TransformLocalScale = "Vector3_TransformLocalScale";
inline constexpr const char* Vector3_TransformGlobalScale = "Vector3_TransformGlobalScale";
inline constexpr const char* Vector2_LocalSize = "Vector2_LocalSize";
inline constexpr const char* Vector2_RectPosition = "Vector2_RectPosition";
inline constexpr const char* Quaternion_TransformLocalAngle = "Quaternion_TransformLocalAngle";
inline constexpr const char* Quaternion_TransformGlobalAngle = "Quaternion_TransformGlobalAngle";
inline constexpr const char* Color_Main = "Color_Main";
inline constexpr const char* Float_MainColorAlpha = "Float_MainColorAlpha";
inline constexpr const char* Float_RectPosition = "Float_RectPosition";
inline constexpr const char* Float_AudioVolume = "Float_AudioVolume";
inline constexpr const char* Float_CameraOrthoSize = "Float_CameraOrthoSize";
inline constexpr const char* Float_FillAmount = "Float_FillAmount";
} // namespace ValueKind

} // namespace Cairn::ValueProviders
