// Fuzz target for the ear-clipping triangulator: any outline (collinear, repeated or
// crossing points, infinities and NaNs) is cut without a crash and ends within its try
// bound, giving whole triangles, at most n - 2 of them, whose indices lie in the outline
// moved by the offset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/math/Vector3.h"
#include "puzzle/Triangulator.h"

namespace {

// Bounds the cubic worst case so a single input stays quick.
constexpr std::size_t kMaxPoints = 192;

} // namespace

// The first byte picks the encoding: even, one signed byte per coordinate (a coarse grid,
// so repeats and collinear corners are common); odd, raw 32-bit floats. The second byte is
// the index offset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool rawFloats = (data[0] & 1u) != 0;
    const int offset = static_cast<int>(data[1]) - 128;
    data += 2;
    size -= 2;
    std::vector<Engine::Vector3> outline;
    if (rawFloats) {
        for (std::size_t i = 0; i + 8 <= size && outline.size() < kMaxPoints; i += 8) {
            float x, y;
            std::memcpy(&x, data + i, 4);
            std::memcpy(&y, data + i + 4, 4);
            outline.emplace_back(x, y, 0.0f);
        }
    } else {
        for (std::size_t i = 0; i + 2 <= size && outline.size() < kMaxPoints; i += 2)
            outline.emplace_back(static_cast<float>(static_cast<std::int8_t>(data[i])),
                                 static_cast<float>(static_cast<std::int8_t>(data[i + 1])), 0.0f);
    }

    const std::vector<int> indices = Cairn::Geometry::Triangulator::Triangulate(outline, offset);
    const int n = static_cast<int>(outline.size());
    if (indices.size() % 3 != 0) std::abort();
    if (n < 3 ? !indices.empty() : indices.size() > static_cast<std::size_t>(3 * (n - 2))) std::abort();
    for (int index : indices)
        if (index < offset || index >= offset + n) std::abort();
    return 0;
}
