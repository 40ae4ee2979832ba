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
#include <tuple>
#include <type_traits>
#include <unordered_map>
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

    // A hash over exactly the fields equality compares, so equal delegates hash alike.
    std::size_t Hash() const {
        std::uint64_t words[kMethodBytes / sizeof(std::uint64_t)] = {};
        std::memcpy(words, _method, sizeof(words));
        std::uint64_t h = static_cast<std::uint64_t>(_kind) * 0x9E3779B97F4A7C15ull;
        auto mix = [&h](std::uint64_t v) {
            h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        };
        mix(reinterpret_cast<std::uintptr_t>(_target));
        mix(_id);
        for (std::uint64_t w : words) mix(w);
        return static_cast<std::size_t>(h ^ (h >> 29));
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

// A multicast event. Handlers run in the order they were added.
//
// The handler list is shared with any raise in progress: a raise holds the list it started
// with, and a change made while a raise holds it goes to a fresh copy, so a handler removed
// during a raise still runs that time and one added does not. With no raise in progress a
// change is made in place. Removed handlers leave a hole that a later compaction closes, and
// an index from identity to its last live handler finds the handler to remove, so
// subscribing and unsubscribing cost amortised constant time and a raise allocates nothing.
// Not thread-safe: subscribe, unsubscribe and raise on one thread.
template <typename... Args>
class Event {
public:
    using DelegateType = Delegate<void(Args...)>;

    // Appends a handler; the same handler may be added more than once. Empty delegates are ignored.
    void Add(const DelegateType& handler) {
        if (!handler) {
            return;
        }
        List& list = Writable();
        Append(list, handler);
    }

    // Removes the last handler equal to `handler`; removing one that is absent does nothing.
    void Remove(const DelegateType& handler) {
        if (!_list || _list->live == 0) {
            return;
        }
        // A shared list is copied only when the handler is in it; an own list is searched once.
        if (_list.use_count() > 1 && !Find(*_list, handler)) {
            return;
        }
        List& list = Writable();
        auto it = list.last.find(Probe{&handler});
        if (it == list.last.end()) {
            return;
        }
        Slot& slot = list.slots[it->second];
        // The index entry stays keyed by the oldest equal handler, which is live until it is
        // the last one left.
        if (slot.previous != kNone) {
            it->second = slot.previous;
        } else {
            list.last.erase(it);
        }
        slot.live = false;
        slot.handler = DelegateType();
        --list.live;
        const std::size_t holes = list.slots.size() - list.live;
        if (list.live == 0) {
            list.last.clear();
            list.slots.clear();
        } else if (holes > 16 && holes > list.live) {
            Compact(list);
        }
    }

    Event& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }

    Event& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

    bool HasSubscribers() const { return Count() != 0; }
    std::size_t Count() const { return _list ? _list->live : 0; }
    void Clear() { _list.reset(); }

    // Calls every handler subscribed when the raise began. A throwing handler stops the
    // raise and the exception reaches the caller.
    void Invoke(Args... args) const {
        if (!_list || _list->live == 0) {
            return;
        }
        const std::shared_ptr<const List> snapshot = _list;
        for (const Slot& slot : snapshot->slots) {
            if (slot.live) {
                slot.handler.Invoke(args...);
            }
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // One subscription; `previous` is the slot of the next older live handler equal to this one.
    struct Slot {
        DelegateType handler;
        std::uint32_t previous;
        bool live;
    };

    // Keys of the identity index name a slot of the list that owns the index; lookups use a
    // probe that names a delegate directly.
    struct Key {
        const std::vector<Slot>* slots;
        // Renumbered in place by a compaction; hash and equality read only the delegate.
        mutable std::uint32_t index;
        const DelegateType& Get() const { return (*slots)[index].handler; }
    };
    struct Probe {
        const DelegateType* handler;
        const DelegateType& Get() const { return *handler; }
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return k.Get().Hash(); }
        std::size_t operator()(const Probe& p) const { return p.Get().Hash(); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.Get() == b.Get();
        }
    };

    struct List {
        std::vector<Slot> slots;
        std::unordered_map<Key, std::uint32_t, KeyHash, KeyEqual> last;
        std::size_t live = 0;
        // Old slot number to new during a compaction; kept to reuse its storage.
        std::vector<std::uint32_t> renumber;
    };

    static bool Find(const List& list, const DelegateType& handler) {
        return list.last.find(Probe{&handler}) != list.last.end();
    }

    // Appends a live slot and makes it the last of its identity.
    static void Append(List& list, const DelegateType& handler) {
        const auto index = static_cast<std::uint32_t>(list.slots.size());
        list.slots.push_back(Slot{handler, kNone, true});
        typename decltype(list.last)::iterator it;
        bool fresh = false;
        try {
            std::tie(it, fresh) = list.last.try_emplace(Key{&list.slots, index}, index);
        } catch (...) {
            list.slots.pop_back();  // out of memory: the list stays as it was
            throw;
        }
        if (!fresh) {
            list.slots[index].previous = it->second;
            it->second = index;
        }
        ++list.live;
    }

    // Refills `into` with `live` slots, in their order, and rebuilds the identity index.
    static void Rebuild(List& into, const std::vector<Slot>& live) {
        into.last.clear();
        into.slots.clear();
        into.live = 0;
        into.slots.reserve(live.size() + 1);
        into.last.reserve(live.size() + 1);
        for (const Slot& slot : live) {
            Append(into, slot.handler);
        }
    }

    static std::vector<Slot> LiveSlots(const List& list) {
        std::vector<Slot> live;
        live.reserve(list.live + 1);
        for (const Slot& slot : list.slots) {
            if (slot.live) {
                live.push_back(slot);
            }
        }
        return live;
    }

    // Closes the holes in place, keeping the order, and renumbers the identity index and the
    // chains of equal handlers (which link live slots only) without rehashing anything.
    static void Compact(List& list) {
        std::vector<std::uint32_t>& renumber = list.renumber;
        renumber.assign(list.slots.size(), kNone);
        std::uint32_t kept = 0;
        for (std::size_t i = 0; i < list.slots.size(); ++i) {
            Slot& slot = list.slots[i];
            if (!slot.live) {
                continue;
            }
            renumber[i] = kept;
            if (slot.previous != kNone) {
                slot.previous = renumber[slot.previous];
            }
            if (kept != i) {
                list.slots[kept] = std::move(slot);
            }
            ++kept;
        }
        list.slots.resize(kept);
        for (auto& [key, last] : list.last) {
            key.index = renumber[key.index];
            last = renumber[last];
        }
    }

    // The list to change: this event's own when nothing else holds it, else a compacted copy
    // (the holder, a raise or a copied event, keeps what it had).
    List& Writable() {
        if (!_list) {
            _list = std::make_shared<List>();
        } else if (_list.use_count() > 1) {
            auto copy = std::make_shared<List>();
            Rebuild(*copy, LiveSlots(*_list));
            _list = std::move(copy);
        }
        return *_list;
    }

    std::shared_ptr<List> _list;
};

} // namespace Engine
