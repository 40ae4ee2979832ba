// One-shot gestures on touch contact: press (the first touch lands), release (the last
// touch lifts) and tap (a touch lifts soon and near where it landed).
#pragma once

#include "engine/gestures/Gesture.h"

namespace Engine {

// Recognised (Ended) as soon as the first touch lands on the object; Pressed is raised then.
class PressGesture : public Gesture {
public:
    Event<Gesture*> Pressed;
    // With this set, only touches on the object's own collider count, not on its children's.
    bool IgnoreChildren() const { return _ignoreChildren; }
    void SetIgnoreChildren(bool ignore) { _ignoreChildren = ignore; }
    bool AcceptsTouch(const Transform& target) const override;

protected:
    void TouchBegan(const GestureTouch& touch) override;

private:
    bool _ignoreChildren = false;
};

// Possible while touches are held; recognised (Ended) when the last one lifts, raising
// Released. A cancelled touch cancels it.
class ReleaseGesture : public Gesture {
public:
    Event<Gesture*> Released;
    bool IgnoreChildren() const { return _ignoreChildren; }
    void SetIgnoreChildren(bool ignore) { _ignoreChildren = ignore; }
    bool AcceptsTouch(const Transform& target) const override;

protected:
    void TouchBegan(const GestureTouch& touch) override;
    void TouchEnded(const GestureTouch& touch, bool cancelled) override;
    void AllTouchesEnded() override;

private:
    bool _ignoreChildren = false;
    bool _cancelled = false;
};

// A touch that lifts within TimeLimit seconds and within DistanceLimit pixels of where it
// landed is a tap (Ended, Tapped raised); moving farther or holding longer fails it.
class TapGesture : public Gesture {
public:
    Event<Gesture*> Tapped;
    float TimeLimit() const { return _timeLimit; }
    void SetTimeLimit(float seconds) { _timeLimit = seconds; }
    float DistanceLimit() const { return _distanceLimit; }
    void SetDistanceLimit(float pixels) { _distanceLimit = pixels; }

protected:
    void TouchBegan(const GestureTouch& touch) override;
    void TouchesMoved() override;
    void TouchEnded(const GestureTouch& touch, bool cancelled) override;
    void AllTouchesEnded() override;

private:
    bool TooLate(const GestureTouch& touch) const;

    float _timeLimit = 0.5f;
    float _distanceLimit = 20.0f;
    bool _failed = false;
};

} // namespace Engine
