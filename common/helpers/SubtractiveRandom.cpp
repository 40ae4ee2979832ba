// Seeding and drawing of the subtractive generator.
#include "common/helpers/SubtractiveRandom.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kBig = std::numeric_limits<int>::max();
constexpr int kSeed = 161803398;

// The generator's arithmetic wraps around at 32 bits (large seeds drive it negative), so
// differences and sums are taken on unsigned words.
int WrapSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }

} // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The most negative int has no positive counterpart; it seeds like the largest one.
    const int subtraction = seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
    int mj = WrapSub(kSeed, subtraction);
    _seedArray[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kBig);
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            _seedArray[i] = WrapSub(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) _seedArray[i] = WrapAdd(_seedArray[i], kBig);
        }
    }
    _inext = 0;
    _inextp = 21;
}

int SubtractiveRandom::InternalSample() {
    int next = _inext;
    int nextp = _inextp;
    if (++next >= 56) next = 1;
    if (++nextp >= 56) nextp = 1;
    int value = WrapSub(_seedArray[next], _seedArray[nextp]);
    if (value == kBig) --value;
    if (value < 0) value = WrapAdd(value, kBig);
    _seedArray[next] = value;
    _inext = next;
    _inextp = nextp;
    return value;
}

double SubtractiveRandom::Sample() { return InternalSample() * (1.0 / kBig); }

double SubtractiveRandom::SampleForLargeRange() {
    // One sample has only 31 bits; a second draw picks the sign to cover the wider range.
    int result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += kBig - 1;
    d /= 2.0 * static_cast<unsigned>(kBig) - 1.0;
    return d;
}

int SubtractiveRandom::Next() { return InternalSample(); }

int SubtractiveRandom::Next(int maxValue) {
    if (maxValue < 0) throw std::out_of_range("'maxValue' must be greater than zero.");
    return static_cast<int>(Sample() * maxValue);
}

int SubtractiveRandom::Next(int minValue, int maxValue) {
    if (minValue > maxValue) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= kBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SubtractiveRandom::NextDouble() { return Sample(); }
