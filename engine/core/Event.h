// Multicast events with C#-like delegates: a handler has an identity (object + method,
// function, explicit key, or its own copy chain) so it can be removed the way it was added,
// and a raise runs over a snapshot that handlers may change freely.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <typename Signature>
class Delegate;

// A callable with an identity; two delegates are equal when they would be equal in C#.
// Copies share the bound callable, so copying never allocates.
template <typename... Args>
class Delegate<void(Args...)> {
public:
    using Function = void (*)(Args...);

    // An empty delegate; adding it to an event does nothing, invoking it throws.
    Delegate() = default;

    // A bound member function; identity is the object address plus the member pointer.
    // Throws std::invalid_argument for a null object or method.
    template <typename T, typename C>
        requires std::is_base_of_v<C, T>
    Delegate(T* object, void (C::*method)(Args...)) {
        BindMember<C>(static_cast<C*>(object), method);
    }

    template <typename T, typename C>
        requires std::is_base_of_v<C, T>
    Delegate(const T* object, void (C::*method)(Args...) const) {
        BindMember<const C>(static_cast<const C*>(object), method);
    }

    // A plain function; identity is the function's address. A null pointer gives an empty delegate.
    Delegate(Function function) {
        if (!function) {
            return;
        }
        _kind = Kind::Function;
        std::memcpy(_method, &function, sizeof(function));
        _invoker = &InvokeFunction;
    }

    // A callable without a key: it equals only its own copies, never another delegate made
    // from an identical lambda. Keep the delegate to be able to remove it.
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<std::decay_t<F>&, Args...>)
    Delegate(F&& callable) {
        BindCallable(std::forward<F>(callable));
        _kind = Kind::Unique;
        _id = NextId();
    }

    // A callable whose identity is `key`: any two keyed delegates with the same key are
    // equal, whatever they call, so a subscriber can remove its lambda by its own address.
    template <typename F>
        requires std::is_invocable_v<std::decay_t<F>&, Args...>
    static Delegate Keyed(const void* key, F&& callable) {
        Delegate delegate;
        delegate.BindCallable(std::forward<F>(callable));
        delegate._kind = Kind::Keyed;
        delegate._target = key;
        return delegate;
    }

    // Calls the handler; an exception it throws reaches the caller.
    void Invoke(Args... args) const {
        if (!_invoker) {
            throw std::bad_function_call();
        }
        _invoker(*this, std::forward<Args>(args)...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    explicit operator bool() const { return _kind != Kind::Empty; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._kind == b._kind && a._target == b._target && a._id == b._id &&
               std::memcmp(a._method, b._method, sizeof(a._method)) == 0;
    }

private:
    enum class Kind : std::uint8_t { Empty, Member, Function, Keyed, Unique };
    using Invoker = void (*)(const Delegate&, Args...);
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    template <typename C, typename M>
    void BindMember(C* object, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "Delegate: member function pointer larger than expected");
        if (!object || !method) {
            throw std::invalid_argument("Delegate: a member function needs a non-null object and method");
        }
        _kind = Kind::Member;
        _target = object;
        std::memcpy(_method, &method, sizeof(M));
        _invoker = &InvokeMember<C, M>;
    }

    template <typename F>
    void BindCallable(F&& callable) {
        _callable = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        _invoker = &InvokeCallable<std::decay_t<F>>;
    }

    template <typename C, typename M>
    static void InvokeMember(const Delegate& self, Args... args) {
        M method;
        std::memcpy(&method, self._method, sizeof(M));
        C* object = static_cast<C*>(const_cast<void*>(self._target));
        (object->*method)(std::forward<Args>(args)...);
    }

    static void InvokeFunction(const Delegate& self, Args... args) {
        Function function;
        std::memcpy(&function, self._method, sizeof(function));
        function(std::forward<Args>(args)...);
    }

    template <typename F>
    static void InvokeCallable(const Delegate& self, Args... args) {
        (*static_cast<F*>(self._callable.get()))(std::forward<Args>(args)...);
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    Kind _kind = Kind::Empty;
    const void* _target = nullptr;
    alignas(void*) unsigned char _method[kMethodBytes] = {};
    std::uint64_t _id = 0;
    Invoker _invoker = nullptr;
    std::shared_ptr<void> _callable;
};

// A multicast event. Handlers run in the order they were added. The handler list is
// copy-on-write: Add and Remove build a new list, a raise holds the old one, so raising never
// allocates and handlers may add or remove handlers (themselves included) during a raise
// without changing it. Not thread-safe: subscribe, unsubscribe and raise on one thread.
template <typename... Args>
class Event {
public:
    using DelegateType = Delegate<void(Args...)>;

    // Appends a handler; the same handler may be added more than once. Empty delegates are ignored.
    void Add(const DelegateType& handler) {
        if (!handler) {
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(Count() + 1);
        if (_handlers) {
            next->insert(next->end(), _handlers->begin(), _handlers->end());
        }
        next->push_back(handler);
        _handlers = std::move(next);
    }

    // Removes the last handler equal to `handler`; removing one that is absent does nothing.
    void Remove(const DelegateType& handler) {
        if (!_handlers) {
            return;
        }
        const List& current = *_handlers;
        std::size_t found = current.size();
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i] == handler) {
                found = i;
                break;
            }
        }
        if (found == current.size()) {
            return;
        }
        if (current.size() == 1) {
            _handlers.reset();
            return;
        }
        auto next = std::make_shared<List>();
        next->reserve(current.size() - 1);
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (i != found) {
                next->push_back(current[i]);
            }
        }
        _handlers = std::move(next);
    }

    Event& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }

    Event& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

    bool HasSubscribers() const { return _handlers != nullptr; }
    std::size_t Count() const { return _handlers ? _handlers->size() : 0; }
    void Clear() { _handlers.reset(); }

    // Calls every handler subscribed when the raise began. A throwing handler stops the
    // raise and the exception reaches the caller.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _handlers;
        if (!snapshot) {
            return;
        }
        for (const DelegateType& handler : *snapshot) {
            handler.Invoke(args...);
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    using List = std::vector<DelegateType>;
    std::shared_ptr<const List> _handlers;
};

} // namespace Engine
