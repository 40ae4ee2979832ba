// Keyframed float curves evaluated with cubic Hermite segments: easing tables, tween
// shapes and authored timings. Outside its keys a curve holds its end values.
#pragma once

#include <vector>

namespace Engine {

// One key of a curve: a value at a time, with the slopes entering and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// A float curve over time; keys are kept sorted by time and no two share a time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; of keys sharing a time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The curve's value at `time`. Between two keys: cubic Hermite using the left key's out
    // tangent and the right key's in tangent (slopes per second, scaled by the segment
    // duration). An infinite tangent on either side makes the segment a step that holds
    // the left value. Before the first key / after the last: that key's value. Empty: 0.
    // Does not allocate.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Replaces all keys; sorted by time, of keys sharing a time the first is kept.
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(_keys.size()); }
    // Key by index; throws std::out_of_range for a bad index.
    const Keyframe& operator[](int index) const;

    // Inserts the key in time order and returns its index, or -1 (curve unchanged) when a
    // key already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index` by `key` and returns where it landed in time order. If
    // another key already sits at key.time, the moved key keeps its old time instead.
    // Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); a single key when
    // the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends between the two points; a single key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat curve of `value` between the two times.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    void CheckIndex(int index) const;

    std::vector<Keyframe> _keys;
};

} // namespace Engine
