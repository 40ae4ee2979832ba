// Key bookkeeping and Hermite evaluation for float curves.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// Compares times only, so sorting and the binary searches below agree on one order and ignore
// values and tangents.
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Up to this many keys Evaluate scans for its segment instead of halving.
constexpr std::size_t kScannedKeys = 8;

// Sorts by time and drops later keys that share a time with an earlier one.
void Tidy(std::vector<Keyframe>& keys) {
    // The sort must be stable: unique keeps the first of each run of equal times, which is then
    // the one given first. Keys at times 1, 0, 1 become 0 and the first 1.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { Tidy(_keys); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Tidy(_keys);
}

// Answers the ends first, then finds the two keys around the time and blends them. Past the two
// end checks there are at least two keys, with time strictly between the first and the last.
float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (!(time > first.time)) return first.value;  // also catches NaN
    if (time >= last.time) return last.value;

    // First key strictly after `time`; it exists and is not the first key. Most curves have
    // a handful of keys, where a forward scan beats halving.
    const Keyframe* keys = _keys.data();
    const std::size_t count = _keys.size();
    // Key 0 lies before the time, so the search can start at 1 and right - 1 is a valid index. The
    // last key lies after it, which ends the scan without a bounds check.
    std::size_t right = 1;
    if (count <= kScannedKeys) {
        while (!(time < keys[right].time)) ++right;
    } else {
        right = static_cast<std::size_t>(std::upper_bound(keys, keys + count, time, [](float t, const Keyframe& k) { return t < k.time; }) - keys);
    }
    const Keyframe& k1 = keys[right];
    const Keyframe& k0 = keys[right - 1];

    // Must come before the blend, where an infinite slope would turn the result into infinity or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Never zero, because no two keys share a time. For flat keys (0, 0) and (2, 10) at time 0.5,
    // t is 0.25 and h01 is 0.15625, giving 1.5625.
    float dt = k1.time - k0.time;
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= Length()) throw std::out_of_range("Index out of bounds.");
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return _keys[static_cast<size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    if (at != _keys.end() && at->time == key.time) return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

// The key is copied before the erase, since the reference may point into _keys. On a time clash
// only the time is kept; value and tangents still come from the new key. With times 0, 1, 2,
// moving index 0 to 1.5 leaves 1, 1.5, 2 and returns 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    Keyframe moved = key;
    for (int i = 0; i < Length(); ++i) {
        if (i != index && _keys[static_cast<size_t>(i)].time == key.time) {
            moved.time = _keys[static_cast<size_t>(index)].time;
            break;
        }
    }
    _keys.erase(_keys.begin() + index);
    auto at = std::lower_bound(_keys.begin(), _keys.end(), moved, EarlierKey);
    at = _keys.insert(at, moved);
    return static_cast<int>(at - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

// Giving both tangents the line's own slope makes the cubic collapse to a straight line. The early
// return avoids a division by zero. Swapped end points give the same curve, as the constructor
// sorts the keys.
AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

// Needs no check for equal times: the constructor then drops the second key.
AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

} // namespace Engine
