// Bounds of NormalizeHelper, one shape for every number type.
#include "common/helpers/NormalizeHelper.h"

namespace Cairn::Helpers {

namespace {

template <class T>
T LowerBound(T currentValue, T minValue) {
    // A NaN bound makes the comparison false, so it sets no limit and currentValue comes back.
    return currentValue < minValue ? minValue : currentValue;
}

template <class T>
T UpperBound(T currentValue, T maxValue) {
    return currentValue > maxValue ? maxValue : currentValue;
}

template <class T>
T Bounded(T currentValue, T minValue, T maxValue) {
    // The lower bound is tested first and nothing checks that minValue <= maxValue. With the
    // bounds reversed, as in min 10 and max 0, a value of 5 gives 10 while 12 gives 0.
    if (currentValue < minValue) return minValue;
    if (currentValue > maxValue) return maxValue;
    return currentValue;
}

} // namespace

// Gives the larger of the two arguments, the reverse of std::min: Min(3, 5) is 5 and Min(7, 5) is
// 7.
int NormalizeHelper::Min(int currentValue, int minValue) { return LowerBound(currentValue, minValue); }
std::int64_t NormalizeHelper::Min(std::int64_t currentValue, std::int64_t minValue) {
    return LowerBound(currentValue, minValue);
}
float NormalizeHelper::Min(float currentValue, float minValue) { return LowerBound(currentValue, minValue); }

// Gives the smaller of the two, the reverse of std::max: Max(9, 5) is 5.
int NormalizeHelper::Max(int currentValue, int maxValue) { return UpperBound(currentValue, maxValue); }
std::int64_t NormalizeHelper::Max(std::int64_t currentValue, std::int64_t maxValue) {
    return UpperBound(currentValue, maxValue);
}
float NormalizeHelper::Max(float currentValue, float maxValue) { return UpperBound(currentValue, maxValue); }

// Both bounds are inclusive: with 0 and 10, the values 0 and 10 come back as they are and 11
// becomes 10.
int NormalizeHelper::MinMax(int currentValue, int minValue, int maxValue) {
    return Bounded(currentValue, minValue, maxValue);
}
std::int64_t NormalizeHelper::MinMax(std::int64_t currentValue, std::int64_t minValue, std::int64_t maxValue) {
    return Bounded(currentValue, minValue, maxValue);
}
float NormalizeHelper::MinMax(float currentValue, float minValue, float maxValue) {
    return Bounded(currentValue, minValue, maxValue);
}

} // namespace Cairn::Helpers
