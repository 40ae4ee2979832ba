// Pan and pinch-zoom of the flat puzzle view, with inertia after a release, a soft pull back
// into limits that grow with the zoom, and a tap that zooms in towards the tapped point or
// springs back to the unzoomed centre.
#pragma once

#include "engine/core/Event.h"
#include "engine/gestures/Gesture.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

// The phases a transform gesture (drag and pinch) reports.
enum class TransformGestureState { Began, Changed, Ended };

namespace Engine {
class Camera;
class Collider2D;
class TapGesture;
class TransformGesture;
} // namespace Engine

// The gesture handler on the puzzle view. From its start it follows the drag-and-pinch
// gesture `Touch` and the tap gesture `Tap` (both optional); OnTransformGesture and OnTap
// are the same steps for any other source. While `Collider` is set and disabled, the view
// takes no input.
class TransformGestureTarget : public Engine::MonoBehaviour {
public:
    // Drag and pinch on the view.
    Engine::Ref<Engine::TransformGesture> Touch;
    // Single tap on the view.
    Engine::Ref<Engine::TapGesture> Tap;
    // The area that receives the gestures; the puzzle switches it to turn input on and off.
    Engine::Ref<Engine::Behaviour> Collider;
    // The camera that shows the view, when it is not the game's world camera (the match
    // world has its own): the pan limit is measured across its viewport and a tap is read
    // through it. Without one, the world camera and Game::ScreenCoords serve.
    Engine::Ref<Engine::Camera> ViewCamera;
    // The largest zoom.
    float MaxScale = 4.0f;
    // Raised at the end of a gesture once any pinch has changed the scale.
    Engine::Event<> OnScaled;
    // Raised at the end of a gesture once any drag has moved the view.
    Engine::Event<> OnMoved;

    // Pulls the local position halfway back towards the pan limit on each axis (x and y;
    // z stays). The limit is 0.3 of the screen's width times the x scale, plus 100.
    void ClampPosition();
    // The screen's width in world units, as the view's camera sees it (0 without a camera).
    float ScreenWidth() const;
    // When f is above max it becomes the midpoint of max and f; below min, of f and min.
    static void ClampValue(float& f, float min, float max);

    // One update of the transform gesture: `deltaPosition` is this update's movement,
    // `deltaScale` its scale factor (1 for none). At the end the last movement carries on
    // as inertia.
    void OnTransformGesture(TransformGestureState state, const Engine::Vector3& deltaPosition, float deltaScale);
    // A tap at a screen position (pixels from the bottom left).
    void OnTap(const Engine::Vector2& screenPosition);

    // The inertia: the movement decays by 0.86 each frame while x or y is above 0.01.
    Engine::Routine Inertion(Engine::Vector3 force);

    // Whether a pinch / a drag has happened since the component started.
    bool Scaled() const { return _scaled; }
    bool Moved() const { return _moved; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool AcceptsInput() const;
    void OnTouchStarted(Engine::Gesture* gesture);
    void OnTouchTransformed(Engine::Gesture* gesture);
    void OnTouchCompleted(Engine::Gesture* gesture);
    void OnTapped(Engine::Gesture* gesture);
    void Unsubscribe();

    // The gestures subscribed to, so the same ones are left on destruction.
    Engine::Ref<Engine::TransformGesture> _subscribedTouch;
    Engine::Ref<Engine::TapGesture> _subscribedTap;

    Engine::Vector3 _prevDetlaPos;
    Engine::Coroutine _inertion;
    bool _scaled = false;
    bool _moved = false;
};
