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

    // Drops one allocation or the creator's hold; the last one frees the arena.
    void Release() noexcept;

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
