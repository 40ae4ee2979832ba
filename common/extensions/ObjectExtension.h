// The null test that also sees through destroyed engine objects, for code that holds
// references of mixed kinds (engine handles, plain pointers, owning pointers).
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

// Null tests over any kind of reference.
class ObjectExtension {
public:
    ObjectExtension() = delete;

    // True for a null pointer, and for an engine object that has been destroyed (marked for
    // destruction counts: it is gone at the end of the frame).
    template <class T>
    static bool IsNull(const T* obj) {
        if (!obj) return true;
        if constexpr (std::is_base_of_v<Engine::Object, T>) return obj->IsMarkedForDestroy();
        return false;
    }
    template <class T>
    static bool IsNull(const Engine::Ref<T>& obj) {
        return IsNull(obj.Get());
    }
    template <class T, class D>
    static bool IsNull(const std::unique_ptr<T, D>& obj) {
        return IsNull(obj.get());
    }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& obj) {
        return IsNull(obj.get());
    }
    static bool IsNull(std::nullptr_t) { return true; }
};
