// The running total of play time in memory. The stored total is a float, whose steps grow
// with its size (past 2^19 s, about 146 hours, a 1/60 s frame is less than half a step and
// would be lost); the total is therefore added up in double precision here and only its
// float form is stored.
#pragma once

#include <cmath>

// Seconds of play, kept beside their stored float form.
class PlayTimeCounter {
public:
    // Adds `delta` seconds to the total and answers the new total. `stored` is the stored
    // float total: when it is not the float form of what this counter last answered (the
    // first step of a run, or another writer changed it), the total starts again from it.
    // A negative or non-finite delta adds nothing.
    double Advance(float stored, float delta) {
        if (!_synced || stored != static_cast<float>(_seconds)) {
            _seconds = stored;
            _synced = true;
        }
        if (std::isfinite(delta) && delta > 0.0f) _seconds += delta;
        return _seconds;
    }
    // Takes a total set from outside (the stored value is now `seconds`).
    void Set(float seconds) {
        _seconds = seconds;
        _synced = true;
    }
    double Seconds() const { return _seconds; }

private:
    double _seconds = 0.0;
    bool _synced = false;
};
