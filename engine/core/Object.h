// The base of everything the engine owns (scene objects, components, assets) and the
// weak handle that code keeps references with. A destroyed object reads as null through
// every handle to it; the object itself is freed by the runtime at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object is freed.
struct LifeToken {
    Object* object = nullptr;
};

// What the object registry holds an object as, set when it takes the object, so the
// runtime's walks need no type tests. Unowned objects are tested by their type.
enum class ObjectKind : std::uint8_t { Unowned, Asset, GameObject, Component, Behaviour, MonoBehaviour };

// The runtime's parts read and set an object's kind and its place in the registry.
struct ObjectAccess;
} // namespace detail

// Thrown when code reaches through a null or destroyed handle.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of all engine objects: a name, a unique instance id and a life token.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }

    // True once Destroy was called; the object stays usable until the end of the frame.
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return _life; }

    // Whether any handle other than the object's own token refers to it.
    bool IsReferenced() const { return _life.use_count() > 1; }

    // Schedules destruction at the end of the frame in which `delay` seconds of scaled
    // time have passed. Destroying a scene object destroys its children and components.
    // Null is ignored.
    static void Destroy(Object* object, float delay = 0.0f);

    // Destroys at once, running the destroy callbacks before returning.
    static void DestroyImmediate(Object* object);

    // Keeps a scene object (its root) across scene loads and unloads.
    static void DontDestroyOnLoad(Object* object);

protected:
    explicit Object(std::string name = {});

private:
    friend class ObjectRegistry;
    friend struct detail::ObjectAccess;
    std::string _name;
    int _instanceId;
    bool _markedForDestroy = false;
    bool _beingFreed = false;
    detail::ObjectKind _kind = detail::ObjectKind::Unowned;
    // Place in the registry's list of its kind while the registry owns the object.
    int _registrySlot = -1;
    std::shared_ptr<detail::LifeToken> _life;
};

// A weak handle to an engine object: reads as null once the object is destroyed.
// Cheap to copy; never dangles. Converts to a raw pointer for use within a frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    T* Get() const { return (_life && _life->object) ? _object : nullptr; }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        T* object = Get();
        if (!object) throw NullReferenceException("The object of type '" + TypeName() + "' has been destroyed or was never set.");
        return object;
    }
    T& operator*() const { return *operator->(); }

    void Reset(T* object = nullptr) {
        _object = object;
        _life = object ? static_cast<const Object*>(object)->LifeToken() : nullptr;
    }

    // True when this handle once pointed at an object that has since been destroyed.
    bool IsDestroyed() const { return _life && !_life->object; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static std::string TypeName();
    T* _object = nullptr;
    std::shared_ptr<detail::LifeToken> _life;
};

std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string Ref<T>::TypeName() { return DemangledTypeName(typeid(T)); }

} // namespace Engine
