// The game's own pseudo-random generator kind: Knuth's subtractive generator, seeded
// the way the platform library's standard generator is, so a given seed always yields
// the same draws. Help::Random holds the shared one; copies carry their state along.
#pragma once

#include <array>
#include <cstdint>

// A seeded subtractive generator with integer and real draws; not for anything secret.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    // A non-negative int below 2147483647.
    int Next();
    // An int in [0, maxValue). Throws std::out_of_range for a negative bound; 0 gives 0.
    int Next(int maxValue);
    // An int in [minValue, maxValue); minValue == maxValue gives minValue. Throws
    // std::out_of_range when minValue > maxValue. Ranges wider than 2^31 - 1 draw twice.
    int Next(int minValue, int maxValue);
    // A real number in [0, 1).
    double NextDouble();

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int, 56> _seedArray{};
    int _inext = 0;
    int _inextp = 21;
};
