// Multicast events with C#-like delegates: a handler has an identity (object + method,
// function, explicit key, or its own copy chain) so it can be removed the way it was added,
// and a raise runs over a snapshot that handlers may change freely.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

template <typename Signature>
class Delegate;

template <typename... Args>
class Event;

namespace EventDetail {

// The shared, reference-counted home of a delegate's bound callable. Copies of a delegate
// hold one reference each; the last one destroys the callable.
struct CallableBox {
    std::atomic<std::size_t> references{1};
    void (*destroy)(CallableBox*) noexcept = nullptr;
};

template <typename F>
struct CallableHolder final : CallableBox {
    template <typename G>
    explicit CallableHolder(G&& value) : callable(std::forward<G>(value)) {
        destroy = [](CallableBox* box) noexcept { delete static_cast<CallableHolder*>(box); };
    }
    F callable;
};

inline void Retain(CallableBox* box) noexcept {
    if (box) {
        box->references.fetch_add(1, std::memory_order_relaxed);
    }
}

inline void Release(CallableBox* box) noexcept {
    if (box && box->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        box->destroy(box);
    }
}

} // namespace EventDetail

// A callable with an identity; two delegates are equal when they would be equal in C#.
// Copies share the bound callable, so copying never allocates.
template <typename... Args>
class Delegate<void(Args...)> {
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    struct Binding;
    using Invoker = void (*)(const Binding&, Args...);

    // What a delegate calls and the identity fields besides its kind. Plain data, so an
    // event's handler list can relocate it with a memory copy; the reference it holds on
    // `callable` is counted by whoever owns the binding.
    struct Binding {
        const void* target = nullptr;
        // The member or function pointer, or a unique delegate's id.
        alignas(void*) unsigned char method[kMethodBytes] = {};
        Invoker invoker = nullptr;
        EventDetail::CallableBox* callable = nullptr;
    };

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
        std::memcpy(_binding.method, &function, sizeof(function));
        _binding.invoker = &InvokeFunction;
    }

    // A callable without a key: it equals only its own copies, never another delegate made
    // from an identical lambda. Keep the delegate to be able to remove it.
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<std::decay_t<F>&, Args...>)
    Delegate(F&& callable) {
        BindCallable(std::forward<F>(callable));
        _kind = Kind::Unique;
        const std::uint64_t id = NextId();
        std::memcpy(_binding.method, &id, sizeof(id));
    }

    // A callable whose identity is `key`: any two keyed delegates with the same key are
    // equal, whatever they call, so a subscriber can remove its lambda by its own address.
    template <typename F>
        requires std::is_invocable_v<std::decay_t<F>&, Args...>
    static Delegate Keyed(const void* key, F&& callable) {
        Delegate delegate;
        delegate.BindCallable(std::forward<F>(callable));
        delegate._kind = Kind::Keyed;
        delegate._binding.target = key;
        return delegate;
    }

    Delegate(const Delegate& other) noexcept : _binding(other._binding), _kind(other._kind) {
        EventDetail::Retain(_binding.callable);
    }

    // The moved-from delegate keeps its identity but no longer holds the callable.
    Delegate(Delegate&& other) noexcept : _binding(other._binding), _kind(other._kind) {
        other._binding.callable = nullptr;
    }

    Delegate& operator=(const Delegate& other) noexcept {
        EventDetail::Retain(other._binding.callable);
        EventDetail::Release(_binding.callable);
        _binding = other._binding;
        _kind = other._kind;
        return *this;
    }

    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            EventDetail::Release(_binding.callable);
            _binding = other._binding;
            _kind = other._kind;
            other._binding.callable = nullptr;
        }
        return *this;
    }

    ~Delegate() { EventDetail::Release(_binding.callable); }

    // Calls the handler; an exception it throws reaches the caller.
    void Invoke(Args... args) const {
        if (!_binding.invoker) {
            throw std::bad_function_call();
        }
        _binding.invoker(_binding, std::forward<Args>(args)...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    explicit operator bool() const { return _kind != Kind::Empty; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return SameIdentity(a._kind, a._binding, b._kind, b._binding); }

    // A hash over exactly the fields equality compares, so equal delegates hash alike.
    std::size_t Hash() const { return static_cast<std::size_t>(Hash64(_kind, _binding)); }

private:
    template <typename...>
    friend class Event;

    enum class Kind : std::uint8_t { Empty, Member, Function, Keyed, Unique };

    // The method bytes as two words, read without a library call.
    struct MethodWords {
        std::uintptr_t first;
        std::uintptr_t second;
    };
    static MethodWords WordsOf(const Binding& binding) {
        MethodWords words;
        static_assert(sizeof(words) == kMethodBytes);
        std::memcpy(&words, binding.method, kMethodBytes);
        return words;
    }

    static bool SameIdentity(Kind kindA, const Binding& a, Kind kindB, const Binding& b) {
        const MethodWords wordsA = WordsOf(a);
        const MethodWords wordsB = WordsOf(b);
        return kindA == kindB && a.target == b.target && wordsA.first == wordsB.first && wordsA.second == wordsB.second;
    }

    // Every bit of the fields reaches the upper half, which an event's index keys on.
    static std::uint64_t Hash64(Kind kind, const Binding& binding) {
        const MethodWords words = WordsOf(binding);
        std::uint64_t h = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(binding.target)) + static_cast<std::uint64_t>(kind)) *
                          0x9E3779B97F4A7C15ull;
        for (const std::uint64_t w : {static_cast<std::uint64_t>(words.first), static_cast<std::uint64_t>(words.second)}) {
            h = (h ^ (h >> 29) ^ w) * 0xBF58476D1CE4E5B9ull;
        }
        h ^= h >> 32;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 29;
        return h;
    }

    template <typename C, typename M>
    void BindMember(C* object, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "Delegate: member function pointer larger than expected");
        if (!object || !method) {
            throw std::invalid_argument("Delegate: a member function needs a non-null object and method");
        }
        _kind = Kind::Member;
        _binding.target = object;
        std::memcpy(_binding.method, &method, sizeof(M));
        _binding.invoker = &InvokeMember<C, M>;
    }

    template <typename F>
    void BindCallable(F&& callable) {
        using Holder = EventDetail::CallableHolder<std::decay_t<F>>;
        _binding.callable = new Holder(std::forward<F>(callable));
        _binding.invoker = &InvokeCallable<std::decay_t<F>>;
    }

    template <typename C, typename M>
    static void InvokeMember(const Binding& self, Args... args) {
        M method;
        std::memcpy(&method, self.method, sizeof(M));
        C* object = static_cast<C*>(const_cast<void*>(self.target));
        (object->*method)(std::forward<Args>(args)...);
    }

    static void InvokeFunction(const Binding& self, Args... args) {
        Function function;
        std::memcpy(&function, self.method, sizeof(function));
        function(std::forward<Args>(args)...);
    }

    template <typename F>
    static void InvokeCallable(const Binding& self, Args... args) {
        (static_cast<EventDetail::CallableHolder<F>*>(self.callable)->callable)(std::forward<Args>(args)...);
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    Binding _binding;
    Kind _kind = Kind::Empty;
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
        Append(list, handler._kind, handler._binding, HashOf(handler));
    }

    // Removes the last handler equal to `handler`; removing one that is absent does nothing.
    void Remove(const DelegateType& handler) {
        if (!_list || _list->live == 0) {
            return;
        }
        // A shared list is copied only when the handler is in it; an own list is searched once.
        if (_list.use_count() > 1 && FindEntry(*_list, handler, HashOf(handler)) == kNone) {
            return;
        }
        List& list = Writable();
        const std::size_t index = FindRemovable(list, handler);
        if (index == kNoSlot) {
            return;
        }
        Slot& slot = list.slots[index];
        const std::uint32_t entry = slot.cell;
        Cell& cell = list.cells[entry];
        list.removeHint = index + 1;
        // The index entry stays with the identity while an older equal handler is live.
        if (slot.previous != kNone) {
            cell.slot = slot.previous + 1;
            list.slots[slot.previous - list.base].cell = entry;
            --list.chained;
        } else {
            cell.slot = kTombstone;
            --list.identities;
        }
        EventDetail::Release(slot.binding.callable);
        slot.kind = Kind::Empty;
        slot.cell = kNone;
        --list.live;
        const std::size_t holes = list.size - list.live;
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
        const Slot* const slots = snapshot->slots;
        const std::size_t size = snapshot->size;
        for (std::size_t i = 0; i < size; ++i) {
            const Slot& slot = slots[i];
            if (slot.kind != Kind::Empty) {
                slot.binding.invoker(slot.binding, args...);
            }
        }
    }

    void operator()(Args... args) const { Invoke(args...); }

private:
    using Kind = typename DelegateType::Kind;
    using Binding = typename DelegateType::Binding;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // Cell slot numbers: 0 is empty, kTombstone a removed identity, else a serial plus one.
    static constexpr std::uint32_t kTombstone = 0xFFFFFFFFu;
    // Serials stay below this; past it a compaction numbers the slots from zero again.
    static constexpr std::size_t kSerialLimit = 0x7FFFFFFFu;
    static constexpr std::size_t kFirstCapacity = 4;
    static constexpr std::size_t kNoSlot = ~std::size_t{0};

    // One subscription, plain data so the list grows and compacts by copying memory.
    // Slots are named by serials: the slot at index i has serial `base + i`, so closing holes
    // at the front of the list shifts `base` and renames nothing. `previous` is the serial of
    // the next older live handler equal to this one, `cell` the identity index's cell that
    // names this slot (kNone unless this is the last live handler of its identity). A slot
    // whose kind is Empty is a hole.
    struct Slot {
        Binding binding;
        std::uint32_t previous;
        std::uint32_t cell;
        Kind kind;
    };
    static_assert(std::is_trivially_copyable_v<Slot>);

    // A cell of the identity index: the slot's serial plus one and the upper half of the
    // identity's hash, so a probe passes other identities without reading their slots.
    struct Cell {
        std::uint32_t slot;
        std::uint32_t tag;
    };

    // The handlers in order and the identity index, in one block: `capacity` slots, then an
    // open-addressing table of as many cells (linear probing from the tag's top bits, at
    // most three quarters used, tombstones counted, at most half by identities).
    struct List {
        List() = default;
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        ~List() {
            for (std::size_t i = 0; i < size; ++i) {
                if (slots[i].kind != Kind::Empty) {
                    EventDetail::Release(slots[i].binding.callable);
                }
            }
            std::free(static_cast<void*>(slots));
        }

        Slot* slots = nullptr;
        Cell* cells = nullptr;
        std::size_t capacity = 0;
        std::size_t cellCount = 0;
        unsigned cellShift = 32;
        std::size_t size = 0;
        std::size_t live = 0;
        // Cells that are not empty: identities and tombstones.
        std::size_t used = 0;
        std::size_t identities = 0;
        // Live slots with an older equal handler.
        std::size_t chained = 0;
        std::size_t base = 0;
        // The slot after the last one removed: handlers are often removed in the order they
        // were added, and a slot that is its identity's last names its cell itself.
        std::size_t removeHint = 0;
    };

    static std::size_t BlockBytes(std::size_t capacity) { return capacity * (sizeof(Slot) + sizeof(Cell)); }


    static std::uint32_t TagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    static std::uint64_t HashOf(const DelegateType& handler) { return DelegateType::Hash64(handler._kind, handler._binding); }
    static std::size_t Home(const List& list, std::uint32_t tag) { return tag >> list.cellShift; }

    static bool Matches(const Slot& slot, const DelegateType& handler) {
        return DelegateType::SameIdentity(slot.kind, slot.binding, handler._kind, handler._binding);
    }

    static void ClearList(List& list) {
        std::memset(static_cast<void*>(list.cells), 0, list.cellCount * sizeof(Cell));
        list.size = 0;
        list.used = 0;
        list.identities = 0;
        list.chained = 0;
        list.base = 0;
        list.removeHint = 0;
    }

    // The table cell of `handler`'s identity, or kNone.
    static std::uint32_t FindEntry(const List& list, const DelegateType& handler, std::uint64_t hash) {
        if (list.cellCount == 0) {
            return kNone;
        }
        const std::size_t mask = list.cellCount - 1;
        const std::uint32_t tag = TagOf(hash);
        for (std::size_t i = Home(list, tag);; i = (i + 1) & mask) {
            const Cell& cell = list.cells[i];
            if (cell.slot == 0) {
                return kNone;
            }
            if (cell.slot != kTombstone && cell.tag == tag && Matches(list.slots[cell.slot - 1 - list.base], handler)) {
                return static_cast<std::uint32_t>(i);
            }
        }
    }

    // The index of `handler`'s identity's last live slot as Remove looks it up: the slot
    // after the last one removed, or the newest slot, when that is it (a table probe, which
    // misses the cache on a large list, is skipped), else by a probe; kNoSlot if absent.
    static std::size_t FindRemovable(const List& list, const DelegateType& handler) {
        for (const std::size_t candidate : {list.removeHint, list.size - 1}) {
            if (candidate < list.size) {
                const Slot& slot = list.slots[candidate];
                if (slot.cell != kNone && slot.kind != Kind::Empty && Matches(slot, handler)) {
                    return candidate;
                }
            }
        }
        const std::uint32_t entry = FindEntry(list, handler, HashOf(handler));
        return entry == kNone ? kNoSlot : list.cells[entry].slot - 1 - list.base;
    }

    // Puts a new identity's cell for the slot at `index` into a table known to have room.
    static void PlaceNew(List& list, std::size_t index, std::uint32_t tag) {
        const std::size_t mask = list.cellCount - 1;
        std::size_t i = Home(list, tag);
        while (list.cells[i].slot != 0 && list.cells[i].slot != kTombstone) {
            i = (i + 1) & mask;
        }
        Occupy(list, i, index, tag);
    }

    // Gives the empty or tombstone cell `i` to a new identity whose last slot is at `index`.
    static void Occupy(List& list, std::size_t i, std::size_t index, std::uint32_t tag) {
        if (list.cells[i].slot == 0) {
            ++list.used;
        }
        ++list.identities;
        list.cells[i] = Cell{static_cast<std::uint32_t>(list.base + index + 1), tag};
        list.slots[index].cell = static_cast<std::uint32_t>(i);
    }

    // Grows the block to `capacity` slots. The block is resized in place when the allocator
    // can (nothing is copied then), which also keeps a growing list from leaving a trail of
    // freed smaller blocks behind it. The index is made again from the slots in one pass
    // over them, which writes each slot's cell where it reads the slot.
    static void Grow(List& list, std::size_t capacity) {
        void* block = std::realloc(static_cast<void*>(list.slots), BlockBytes(capacity));
        if (!block) {
            throw std::bad_alloc();
        }
        list.slots = static_cast<Slot*>(block);
        list.cells = reinterpret_cast<Cell*>(static_cast<unsigned char*>(block) + capacity * sizeof(Slot));
        list.capacity = capacity;
        list.cellCount = capacity;
        RebuildIndex(list);
    }

    // An empty table of `count` cells, a power of two, where the cells pointer already is.
    static void SetCellCount(List& list, std::size_t count) {
        list.cellCount = count;
        unsigned shift = 32;
        while ((std::size_t{1} << (32 - shift)) < count) {
            --shift;
        }
        list.cellShift = shift;
        std::memset(static_cast<void*>(list.cells), 0, count * sizeof(Cell));
        list.used = 0;
        list.identities = 0;
    }

    // Drops the tombstones: the index is made again from the last slot of each identity.
    static void RebuildIndex(List& list) {
        SetCellCount(list, list.cellCount);
        for (std::size_t i = 0; i < list.size; ++i) {
            const Slot& slot = list.slots[i];
            if (slot.kind != Kind::Empty && slot.cell != kNone) {
                PlaceNew(list, i, TagOf(DelegateType::Hash64(slot.kind, slot.binding)));
            }
        }
    }

    // Makes room for one more slot and one more identity: the block grows when the slots
    // are all in use or the identities fill half the table, and tombstones alone are dropped
    // in place.
    static void Reserve(List& list) {
        if (list.size == list.capacity || (list.identities + 1) * 2 > list.cellCount) {
            Grow(list, list.capacity == 0 ? kFirstCapacity : 2 * list.capacity);
        } else if ((list.used + 1) * 4 > list.cellCount * 3) {
            RebuildIndex(list);
        }
    }

    // Appends a live slot holding its own reference on the callable, and makes it the last
    // of its identity.
    static void Append(List& list, Kind kind, const Binding& binding, std::uint64_t hash) {
        Reserve(list);
        EventDetail::Retain(binding.callable);
        const std::size_t index = list.size;
        Slot& slot = list.slots[index];
        slot.binding = binding;
        slot.kind = kind;
        slot.previous = kNone;
        slot.cell = kNone;
        ++list.size;
        ++list.live;
        const std::uint32_t tag = TagOf(hash);
        const std::size_t mask = list.cellCount - 1;
        std::size_t reuse = kNone;
        for (std::size_t i = Home(list, tag);; i = (i + 1) & mask) {
            Cell& cell = list.cells[i];
            if (cell.slot == 0) {
                // A new identity: it takes the first tombstone its probe passed, else this cell.
                Occupy(list, reuse != kNone ? reuse : i, index, tag);
                return;
            }
            if (cell.slot == kTombstone) {
                if (reuse == kNone) {
                    reuse = i;
                }
            } else if (cell.tag == tag) {
                Slot& older = list.slots[cell.slot - 1 - list.base];
                if (DelegateType::SameIdentity(older.kind, older.binding, kind, binding)) {
                    slot.previous = cell.slot - 1;
                    older.cell = kNone;
                    cell.slot = static_cast<std::uint32_t>(list.base + index + 1);
                    slot.cell = static_cast<std::uint32_t>(i);
                    ++list.chained;
                    return;
                }
            }
        }
    }

    // Closes the holes, keeping the order. Holes only at the front shift the serials' base,
    // so nothing in the index changes; otherwise the slots are numbered from zero again and
    // the index and the chains of equal handlers (which link live slots only) follow them,
    // without hashing anything.
    static void Compact(List& list) {
        std::size_t front = 0;
        while (list.slots[front].kind == Kind::Empty) {
            ++front;
        }
        const std::size_t kept = list.live;
        if (front + kept == list.size && list.base + front + list.capacity <= kSerialLimit) {
            std::memmove(static_cast<void*>(list.slots), list.slots + front, kept * sizeof(Slot));
            list.base += front;
            list.size = kept;
            list.removeHint = list.removeHint > front ? list.removeHint - front : 0;
            return;
        }
        // Old serial to new, needed only to follow chains.
        std::vector<std::uint32_t> renumber;
        if (list.chained != 0) {
            renumber.assign(list.size, kNone);
        }
        std::size_t hint = 0;
        std::size_t next = 0;
        for (std::size_t i = 0; i < list.size; ++i) {
            if (i == list.removeHint) {
                hint = next;
            }
            Slot& slot = list.slots[i];
            if (slot.kind == Kind::Empty) {
                continue;
            }
            if (!renumber.empty()) {
                renumber[i] = static_cast<std::uint32_t>(next);
                if (slot.previous != kNone) {
                    slot.previous = renumber[slot.previous - list.base];
                }
            }
            // Each identity's cell is named by its last slot, so the index is renumbered
            // from the slots without a pass over the table.
            if (slot.cell != kNone) {
                list.cells[slot.cell].slot = static_cast<std::uint32_t>(next + 1);
            }
            if (next != i) {
                list.slots[next] = slot;
            }
            ++next;
        }
        list.size = next;
        list.base = 0;
        list.removeHint = hint;
    }

    // The list to change: this event's own when nothing else holds it, else a compacted copy
    // (the holder, a raise or a copied event, keeps what it had).
    List& Writable() {
        if (!_list) {
            _list = std::make_shared<List>();
        } else if (_list.use_count() > 1) {
            auto copy = std::make_shared<List>();
            std::size_t capacity = kFirstCapacity;
            while (capacity < _list->live + 1) {
                capacity *= 2;
            }
            Grow(*copy, capacity);
            for (std::size_t i = 0; i < _list->size; ++i) {
                const Slot& slot = _list->slots[i];
                if (slot.kind != Kind::Empty) {
                    Append(*copy, slot.kind, slot.binding, DelegateType::Hash64(slot.kind, slot.binding));
                }
            }
            _list = std::move(copy);
        }
        return *_list;
    }

    std::shared_ptr<List> _list;
};

} // namespace Engine
