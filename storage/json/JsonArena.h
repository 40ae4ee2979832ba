// Bump-pointer memory for the nodes of one parsed JSON document. The text reader places
// every node it makes here, so a document costs a handful of allocations instead of one
// per node; the memory goes back when the last node made in it is gone.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Cairn::Json {

// Memory of one document's nodes, counted by the live allocations in it plus one hold of
// the reader that fills it. Allocation happens on the reader's thread only, before the
// nodes are handed out; the allocations may then be freed from any thread, and the
// last one frees the arena. Freed blocks are kept in a per-thread cache of up to 8 MB,
// so reading one document after another does not fault fresh pages in each time.
class JsonArena {
public:
    // A new arena held once by the caller (drop it with Release); the first block holds
    // about `expectedBytes`, later blocks double, up to 1 MB.
    static JsonArena* Create(std::size_t expectedBytes);
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;
    ~JsonArena();

    void* Allocate(std::size_t size, std::size_t alignment) {
        const auto address = reinterpret_cast<std::uintptr_t>(_cursor);
        const std::uintptr_t aligned = (address + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
        if (!_cursor || aligned + size > reinterpret_cast<std::uintptr_t>(_limit)) {
            return AllocateInNewBlock(size, alignment);
        }
        _cursor = reinterpret_cast<char*>(aligned + size);
        // Not a read-modify-write: no other thread sees this arena while it is filled.
        _live.store(_live.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return reinterpret_cast<void*>(aligned);
    }

    // Bytes for the text of a node placed in this arena: not counted, since they go with
    // that node's own allocation, which keeps the arena alive as long as they are read.
    char* AllocateText(std::size_t size) {
        if (size > static_cast<std::size_t>(_limit - _cursor)) {
            char* text = static_cast<char*>(AllocateInNewBlock(size, 1));
            // AllocateInNewBlock counts what it hands out; text is not counted.
            _live.store(_live.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
            return text;
        }
        char* text = _cursor;
        _cursor += size;
        return text;
    }

    // Drops one allocation or the creator's hold; the last one frees the arena. Inside a
    // ReleaseBatch on this thread the drop is only noted, and counted when the batch ends.
    void Release() noexcept {
        ReleaseBatch::State& batch = ReleaseBatch::t_state;
        if (batch.depth > 0) {
            if (batch.arena == this) {
                ++batch.pending;
                return;
            }
            if (!batch.arena) {
                batch.arena = this;
                batch.pending = 1;
                return;
            }
        }
        ReleaseNow(1);
    }

    // Groups the drops made while a container node frees its children: a document freed
    // node by node then costs its arena one atomic count per container level instead of
    // one per node. Container nodes open one as their destruction starts (Begin) and
    // close it when their members are gone (the End of a member declared first). Drops
    // noted here are counted before the batch ends, and never before the node that
    // opened it has dropped its own allocation, so no arena is freed early.
    class ReleaseBatch {
    public:
        static void Begin() noexcept { ++t_state.depth; }
        static void End() noexcept {
            if (t_state.depth > 0 && --t_state.depth == 0) Flush();
        }

        // The member, declared first in a container node, whose destruction ends the batch
        // its node's destructor began.
        struct Closer {
            Closer() noexcept = default;
            Closer(const Closer&) noexcept {}
            Closer& operator=(const Closer&) noexcept { return *this; }
            ~Closer() { End(); }
        };

    private:
        friend class JsonArena;
        struct State {
            JsonArena* arena;
            std::size_t pending;
            int depth;
        };
        // Trivial, so reaching it costs no initialisation check.
        static inline thread_local State t_state{};

        // Counts the noted drops (drops of another arena meanwhile are counted at once).
        static void Flush() noexcept {
            JsonArena* arena = t_state.arena;
            const std::size_t pending = t_state.pending;
            t_state.arena = nullptr;
            t_state.pending = 0;
            if (arena) arena->ReleaseNow(pending);
        }
    };

    // Ends the filling: container buffers that grow later go to the heap.
    void Seal() noexcept { _sealed = true; }
    bool IsFilling() const noexcept { return !_sealed; }
    bool Contains(const void* pointer) const noexcept;

    // One block of memory.
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };

private:
    explicit JsonArena(std::size_t firstBlockBytes) : _nextBlockBytes(firstBlockBytes) {}
    void ReleaseNow(std::size_t count) noexcept;
    void* AllocateInNewBlock(std::size_t size, std::size_t alignment);

    // Live allocations plus the creator's hold; counted down atomically, since the nodes
    // may be freed from any thread.
    std::atomic<std::size_t> _live{1};
    bool _sealed = false;
    std::vector<Block> _blocks;
    char* _cursor = nullptr;
    char* _limit = nullptr;
    std::size_t _nextBlockBytes;
};

// The allocator std::allocate_shared uses to place a node with its control block in an
// arena. Copies are plain pointers; freeing only counts the arena down.
template <typename T>
class JsonArenaAllocator {
public:
    using value_type = T;

    explicit JsonArenaAllocator(JsonArena* arena) noexcept : _arena(arena) {}
    template <typename U>
    JsonArenaAllocator(const JsonArenaAllocator<U>& other) noexcept : _arena(other.Arena()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { _arena->Release(); }

    JsonArena* Arena() const noexcept { return _arena; }

    template <typename U>
    bool operator==(const JsonArenaAllocator<U>& other) const noexcept {
        return _arena == other.Arena();
    }

private:
    JsonArena* _arena;
};

// The allocator of an object's entry buffer: in the arena while the reader fills it, on
// the heap otherwise, so an object can keep growing after the parse. Only used inside a
// node of the same arena, which keeps the arena alive as long as the buffer.
template <typename T>
class JsonBufferAllocator {
public:
    using value_type = T;

    JsonBufferAllocator() noexcept = default;
    explicit JsonBufferAllocator(JsonArena* arena) noexcept : _arena(arena) {}
    template <typename U>
    JsonBufferAllocator(const JsonBufferAllocator<U>& other) noexcept : _arena(other.Arena()) {}

    T* allocate(std::size_t count) {
        if (_arena && _arena->IsFilling()) return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* pointer, std::size_t count) noexcept {
        if (_arena && _arena->Contains(pointer)) {
            _arena->Release();
        } else {
            std::allocator<T>().deallocate(pointer, count);
        }
    }
    // A copy of a container never shares its arena.
    JsonBufferAllocator select_on_container_copy_construction() const noexcept { return {}; }

    JsonArena* Arena() const noexcept { return _arena; }

    template <typename U>
    bool operator==(const JsonBufferAllocator<U>& other) const noexcept {
        return _arena == other.Arena();
    }

private:
    JsonArena* _arena = nullptr;
};

} // namespace Cairn::Json
