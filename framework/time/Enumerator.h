// Step-wise routines: an enumerator is stepped by hand (MoveNext) and shows the value of
// its last step (Current). `Enumerator` makes one from a C++20 coroutine that co_yields its
// values; a yielded Enumerator (or IEnumerator pointer) is a sub-routine for whoever runs it.
#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Cairn {

// A routine stepped one value at a time.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    // Runs to the next value; false once the routine has ended.
    virtual bool MoveNext() = 0;
    // The value of the last step; empty before the first and after the end.
    virtual const std::any& Current() const = 0;
    virtual void Reset() = 0;
};

using EnumeratorPtr = std::shared_ptr<IEnumerator>;

// The return type of a step-wise routine function:
//   Cairn::Enumerator Count() { co_yield 1; co_yield Inner(); co_yield Engine::NextFrame(); }
// A yielded Enumerator is handed back as an EnumeratorPtr inside Current. An exception
// thrown by the routine reaches the caller of MoveNext; the routine has ended then.
class Enumerator final : public IEnumerator {
public:
    struct promise_type {
        // Declared so the promise is no aggregate: a member routine's arguments must not be
        // taken as the promise's member values.
        promise_type() = default;

        std::any current;
        std::exception_ptr error;

        Enumerator get_return_object() { return Enumerator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }

        // A nested routine: handed back as a sub-routine.
        std::suspend_always yield_value(Enumerator&& sub) {
            current = EnumeratorPtr(std::make_shared<Enumerator>(std::move(sub)));
            return {};
        }
        std::suspend_always yield_value(EnumeratorPtr sub) {
            current = std::move(sub);
            return {};
        }
        // "Nothing": the routine only marks a step.
        std::suspend_always yield_value(std::nullptr_t) {
            current.reset();
            return {};
        }
        template <class T>
            requires(!std::is_same_v<std::remove_cvref_t<T>, Enumerator> && !std::is_same_v<std::remove_cvref_t<T>, EnumeratorPtr> &&
                     !std::is_same_v<std::remove_cvref_t<T>, std::nullptr_t>)
        std::suspend_always yield_value(T&& value) {
            current = std::any(std::forward<T>(value));
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Enumerator(Enumerator&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Enumerator& operator=(Enumerator&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    ~Enumerator() override { Release(); }

    bool MoveNext() override {
        if (!_handle || _handle.done()) return false;
        _handle.promise().current.reset();
        _handle.resume();
        if (std::exception_ptr error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
        return !_handle.done();
    }
    const std::any& Current() const override {
        static const std::any none;
        return _handle ? _handle.promise().current : none;
    }
    // A coroutine cannot be rewound. Throws std::logic_error.
    void Reset() override { throw std::logic_error("A step-wise routine cannot be reset."); }

    // Moves the routine into a shared pointer for the executor and the helpers.
    EnumeratorPtr Share() && { return std::make_shared<Enumerator>(std::move(*this)); }

private:
    explicit Enumerator(Handle handle) : _handle(handle) {}
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

// The sub-routine a step handed back, or null when the value is something else.
inline EnumeratorPtr AsEnumerator(const std::any& value) {
    if (const EnumeratorPtr* sub = std::any_cast<EnumeratorPtr>(&value)) return *sub;
    return nullptr;
}

} // namespace Cairn
