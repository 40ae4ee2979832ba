// The smoothing step of NumericExtensions.
#include "common/extensions/NumericExtensions.h"

namespace NumericExtensions {

float Normalize(float val, float& prev) {
    const float smoothed = 0.1f * val + 0.9f * prev;
    const float result = (smoothed + prev) * 0.5f;
    prev = smoothed;
    return result;
}

} // namespace NumericExtensions
