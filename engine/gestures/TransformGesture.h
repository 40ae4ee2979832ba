// The drag and pinch gesture: one or more touches on the object move it (translation) and
// two of them pinch it (scaling). It reports each step's movement in world units, seen
// through the camera that the first touch hit, at the depth of the gesture's object.
#pragma once

#include "engine/gestures/Gesture.h"
#include "engine/math/Vector3.h"

namespace Engine {

// What a transform gesture recognises; Translation alone is the translation-only mode.
enum class TransformType { Translation = 1, Scaling = 2, TranslationAndScaling = 3 };

// Began once the touches moved farther than the threshold; Changed on every later step;
// Ended when the last touch lifts (Failed when it lifts before the gesture began).
class TransformGesture : public Gesture {
public:
    // Raised when the gesture begins, on each step (the first one included) and when it
    // ends with the last touch lifted; a cancelled gesture raises no completion.
    Event<Gesture*> TransformStarted;
    Event<Gesture*> Transformed;
    Event<Gesture*> TransformCompleted;

    TransformType Type() const { return _type; }
    void SetType(TransformType type) { _type = type; }
    // Screen pixels the touches must move (or the pinch must change its span) to begin.
    float ScreenTransformThreshold() const { return _threshold; }
    void SetScreenTransformThreshold(float pixels) { _threshold = pixels < 0 ? 0 : pixels; }

    // The last step's movement of the touches' centre in world units; kept after the end,
    // so a handler of TransformCompleted reads the last step.
    const Vector3& DeltaPosition() const { return _deltaPosition; }
    // The last step's change of the span between the first two touches (1: none, and
    // always 1 without scaling or with one touch).
    float DeltaScale() const { return _deltaScale; }

protected:
    void TouchBegan(const GestureTouch& touch) override;
    void TouchesMoved() override;
    void TouchEnded(const GestureTouch& touch, bool cancelled) override;
    void AllTouchesEnded() override;
    void OnStateChanged(GestureState state) override;

private:
    // The world point under a screen point at the depth of this gesture's object.
    Vector3 ToWorld(const Vector2& screen) const;
    float Span(bool previous) const;

    TransformType _type = TransformType::TranslationAndScaling;
    float _threshold = 5.0f;
    Vector3 _deltaPosition;
    float _deltaScale = 1.0f;
    // Movement and span change gathered while the gesture is only possible.
    Vector2 _pendingMove;
    float _pendingSpan = 0.0f;
    bool _cancelledEnd = false;
};

} // namespace Engine
