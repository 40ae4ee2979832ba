// The identifier source behind ArrayExtention::RandomObjects.
#include "common/extensions/ArrayExtention.h"

#include <random>

namespace ArrayExtention::detail {

// The generator is seeded once, on the first call, and each identifier then advances it by two
// draws.
Identifier NewIdentifier() {
    static std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    return {high, low};
}

} // namespace ArrayExtention::detail
