// NormalizeHelper: one-sided and two-sided bounds for ints, 64-bit ints and floats.
#pragma once

#include <cstdint>

namespace Cairn::Helpers {

// Bounds a value from below, above or both; a NaN float passes through unchanged.
class NormalizeHelper {
public:
    NormalizeHelper() = delete;

    // A lower bound: minValue when currentValue is below it, else currentValue.
    static int Min(int currentValue, int minValue);
    static std::int64_t Min(std::int64_t currentValue, std::int64_t minValue);
    static float Min(float currentValue, float minValue);

    // An upper bound: maxValue when currentValue is above it, else currentValue.
    static int Max(int currentValue, int maxValue);
    static std::int64_t Max(std::int64_t currentValue, std::int64_t maxValue);
    static float Max(float currentValue, float maxValue);

    // minValue when below it, else maxValue when above it, else currentValue.
    static int MinMax(int currentValue, int minValue, int maxValue);
    static std::int64_t MinMax(std::int64_t currentValue, std::int64_t minValue, std::int64_t maxValue);
    static float MinMax(float currentValue, float minValue, float maxValue);
};

} // namespace Cairn::Helpers
