#include "storage/json/JsonArena.h"

#include <utility>

namespace Cairn::Json {

namespace {

constexpr std::size_t MIN_BLOCK_BYTES = 512;
constexpr std::size_t MAX_BLOCK_BYTES = 1024 * 1024;
// What one thread keeps of freed blocks for the next document; the count bound keeps
// the search for a fitting block short.
constexpr std::size_t CACHE_LIMIT_BYTES = 8 * 1024 * 1024;
constexpr std::size_t CACHE_LIMIT_BLOCKS = 64;

// Blocks freed on this thread, waiting for the next arena made on it.
struct BlockCache {
    // Reserved up front, so that keeping a block never allocates on the release path.
    BlockCache() { blocks.reserve(CACHE_LIMIT_BLOCKS); }
    ~BlockCache();

    std::vector<JsonArena::Block> blocks;
    std::size_t bytes = 0;
};

// Trivially destructible, so it can still be read while the thread's other objects go.
thread_local bool t_cacheGone = false;
thread_local BlockCache t_cache;

BlockCache::~BlockCache() { t_cacheGone = true; }

// Keeps `block` for reuse, making room by dropping smaller cached blocks; larger blocks
// are worth more, since they are what a large document would fault in again.
void KeepForReuse(JsonArena::Block&& block) {
    auto& cached = t_cache.blocks;
    auto full = [&] {
        return cached.size() >= CACHE_LIMIT_BLOCKS || t_cache.bytes + block.size > CACHE_LIMIT_BYTES;
    };
    if (block.size > CACHE_LIMIT_BYTES) return;
    while (!cached.empty() && full()) {
        std::size_t smallest = 0;
        for (std::size_t i = 1; i < cached.size(); ++i) {
            if (cached[i].size < cached[smallest].size) smallest = i;
        }
        if (cached[smallest].size >= block.size) return;
        t_cache.bytes -= cached[smallest].size;
        cached[smallest] = std::move(cached.back());
        cached.pop_back();
    }
    t_cache.bytes += block.size;
    cached.push_back(std::move(block));
}

} // namespace

JsonArena* JsonArena::Create(std::size_t expectedBytes) {
    std::size_t first = MIN_BLOCK_BYTES;
    while (first < expectedBytes && first < MAX_BLOCK_BYTES) first *= 2;
    // Owned by its own count from here on; Release hands it back to a unique_ptr.
    return std::unique_ptr<JsonArena>(new JsonArena(first)).release();
}

JsonArena::~JsonArena() {
    if (t_cacheGone) return;
    for (Block& block : _blocks) KeepForReuse(std::move(block));
}

bool JsonArena::Contains(const void* pointer) const noexcept {
    const auto* byte = static_cast<const std::byte*>(pointer);
    for (const Block& block : _blocks) {
        if (byte >= block.data.get() && byte < block.data.get() + block.size) return true;
    }
    return false;
}

void JsonArena::ReleaseNow(std::size_t count) noexcept {
    if (_live.fetch_sub(count, std::memory_order_acq_rel) == count) std::unique_ptr<JsonArena> last(this);
}

void* JsonArena::AllocateInNewBlock(std::size_t size, std::size_t alignment) {
    std::size_t bytes = _nextBlockBytes;
    while (bytes < size + alignment) bytes *= 2;
    if (_nextBlockBytes < MAX_BLOCK_BYTES) _nextBlockBytes *= 2;

    Block block;
    if (!t_cacheGone) {
        // The smallest cached block that is large enough, and not so large that a small
        // document kept alive would hold on to it.
        std::size_t best = t_cache.blocks.size();
        for (std::size_t i = 0; i < t_cache.blocks.size(); ++i) {
            const std::size_t cached = t_cache.blocks[i].size;
            if (cached < bytes || cached > bytes * 4) continue;
            if (best == t_cache.blocks.size() || cached < t_cache.blocks[best].size) best = i;
        }
        if (best < t_cache.blocks.size()) {
            block = std::move(t_cache.blocks[best]);
            t_cache.blocks[best] = std::move(t_cache.blocks.back());
            t_cache.blocks.pop_back();
            t_cache.bytes -= block.size;
        }
    }
    if (!block.data) {
        block.data = std::make_unique_for_overwrite<std::byte[]>(bytes);
        block.size = bytes;
    }
    _cursor = reinterpret_cast<char*>(block.data.get());
    _limit = _cursor + block.size;
    _blocks.push_back(std::move(block));
    return Allocate(size, alignment);
}

} // namespace Cairn::Json
