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
#include <algorithm>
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
        // A final mix, so that every bit of the fields reaches the low bits a table indexes by.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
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
// a flat index from identity to its last live handler finds the handler to remove, so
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
        const std::size_t hash = handler.Hash();
        // A shared list is copied only when the handler is in it; an own list is searched once.
        if (_list.use_count() > 1 && FindEntry(*_list, handler, hash) == kNone) {
            return;
        }
        List& list = Writable();
        const std::uint32_t entry = FindRemovable(list, handler, hash);
        if (entry == kNone) {
            return;
        }
        Cell& cell = list.table[entry];
        const std::uint32_t index = cell.slot - 1;
        Slot& slot = list.slots[index];
        list.removeHint = index + 1;
        // The index entry stays with the identity while an older equal handler is live.
        if (slot.previous != kNone) {
            cell.slot = slot.previous + 1;
            list.slots[slot.previous].cell = entry;
        } else {
            cell.slot = kTombstone;
            ++list.tombstones;
            --list.identities;
        }
        slot.live = false;
        slot.cell = kNone;
        slot.handler = DelegateType();
        --list.live;
        const std::size_t holes = list.slots.size() - list.live;
        if (list.live == 0) {
            ClearList(list);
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
    // Cell slot numbers: 0 is empty, kTombstone a removed identity, else a slot number plus one.
    static constexpr std::uint32_t kTombstone = 0xFFFFFFFFu;

    // One subscription; `previous` is the slot of the next older live handler equal to this
    // one, `cell` the identity index's cell that names this slot (kNone unless this is the
    // last live handler of its identity).
    struct Slot {
        DelegateType handler;
        std::uint32_t previous;
        std::uint32_t cell;
        bool live;
    };

    // A cell of the identity index: the slot and the upper half of the identity's hash, so a
    // probe passes other identities without reading their slots.
    struct Cell {
        std::uint32_t slot;
        std::uint32_t hash;
    };

    // The handlers in order, and the identity index: an open-addressing table (linear
    // probing, a power-of-two size, at most 70% full) mapping each identity to its last live
    // slot. It allocates nothing per handler.
    struct List {
        std::vector<Slot> slots;
        std::vector<Cell> table;
        std::size_t identities = 0;
        std::size_t tombstones = 0;
        std::size_t live = 0;
        // The slot after the last one removed: handlers are often removed in the order they
        // were added, and a slot that is its identity's last names its cell itself.
        std::size_t removeHint = 0;
        // Old slot number to new during a compaction; kept to reuse its storage.
        std::vector<std::uint32_t> renumber;
    };

    static std::uint32_t HashTag(std::size_t hash) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> 32); }

    static void ClearList(List& list) {
        list.slots.clear();
        std::fill(list.table.begin(), list.table.end(), Cell{0, 0});
        list.identities = 0;
        list.tombstones = 0;
        list.removeHint = 0;
    }

    // The table cell of `handler`'s identity, or kNone.
    static std::uint32_t FindEntry(const List& list, const DelegateType& handler, std::size_t hash) {
        if (list.table.empty()) {
            return kNone;
        }
        const std::size_t mask = list.table.size() - 1;
        const std::uint32_t tag = HashTag(hash);
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Cell& cell = list.table[i];
            if (cell.slot == 0) {
                return kNone;
            }
            if (cell.slot != kTombstone && cell.hash == tag && list.slots[cell.slot - 1].handler == handler) {
                return static_cast<std::uint32_t>(i);
            }
        }
    }

    // The cell of `handler`'s identity as Remove looks it up: through the slot after the last
    // one removed, or the newest slot, when that is the identity's last live handler (a
    // table probe, which misses the cache on a large list, is skipped), else by a probe.
    static std::uint32_t FindRemovable(const List& list, const DelegateType& handler, std::size_t hash) {
        for (const std::size_t candidate : {list.removeHint, list.slots.size() - 1}) {
            if (candidate < list.slots.size()) {
                const Slot& slot = list.slots[candidate];
                if (slot.live && slot.cell != kNone && slot.handler == handler) {
                    return slot.cell;
                }
            }
        }
        return FindEntry(list, handler, hash);
    }

    // Puts a new identity's cell for `slot` into a table known to have room.
    static void PlaceNew(List& list, std::uint32_t slot, std::size_t hash) {
        const std::size_t mask = list.table.size() - 1;
        std::size_t i = hash & mask;
        while (list.table[i].slot != 0 && list.table[i].slot != kTombstone) {
            i = (i + 1) & mask;
        }
        if (list.table[i].slot == kTombstone) {
            --list.tombstones;
        }
        list.table[i] = Cell{slot + 1, HashTag(hash)};
        list.slots[slot].cell = static_cast<std::uint32_t>(i);
        ++list.identities;
    }

    // Keeps the table at most 70% full (tombstones counted) for one more identity; a
    // rebuilt table is at most half full.
    static void ReserveIdentity(List& list) {
        if ((list.identities + list.tombstones + 1) * 10 <= list.table.size() * 7) {
            return;
        }
        std::size_t size = 16;
        while (size < (list.identities + 1) * 2) {
            size *= 2;
        }
        std::vector<Cell> old(size, Cell{0, 0});
        old.swap(list.table);
        list.identities = 0;
        list.tombstones = 0;
        for (const Cell& cell : old) {
            if (cell.slot != 0 && cell.slot != kTombstone) {
                PlaceNew(list, cell.slot - 1, list.slots[cell.slot - 1].handler.Hash());
            }
        }
    }

    // Appends a live slot and makes it the last of its identity.
    static void Append(List& list, const DelegateType& handler) {
        const std::size_t hash = handler.Hash();
        const std::uint32_t entry = FindEntry(list, handler, hash);
        if (entry == kNone) {
            ReserveIdentity(list);
        }
        const auto index = static_cast<std::uint32_t>(list.slots.size());
        list.slots.push_back(Slot{handler, kNone, kNone, true});
        if (entry != kNone) {
            Cell& cell = list.table[entry];
            list.slots[index].previous = cell.slot - 1;
            list.slots[cell.slot - 1].cell = kNone;
            cell.slot = index + 1;
            list.slots[index].cell = entry;
        } else {
            PlaceNew(list, index, hash);
        }
        ++list.live;
    }

    // Refills `into` with `live` slots, in their order, and rebuilds the identity index.
    static void Rebuild(List& into, const std::vector<Slot>& live) {
        ClearList(into);
        into.live = 0;
        into.slots.reserve(live.size() + 1);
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
            // Each identity's cell is named by its last slot, so the index is renumbered
            // from the slots without a pass over the table.
            if (slot.cell != kNone) {
                list.table[slot.cell].slot = kept + 1;
            }
            if (kept != i) {
                list.slots[kept] = std::move(slot);
            }
            ++kept;
        }
        list.slots.resize(kept);
        list.removeHint = list.removeHint < renumber.size() && renumber[list.removeHint] != kNone ? renumber[list.removeHint] : 0;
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
