// Touch, mouse, keyboard and accelerometer input as a frame sees it. The platform layer (the
// window, or a test) injects raw events at any time; they take effect together at the start
// of the next frame, so every reader in a frame sees one consistent state, and the "down"
// and "up" answers hold for exactly that frame.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Where a touch is in its life; the numbering follows the original engine's.
enum class TouchPhase {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// One finger on the screen as the current frame sees it (positions in pixels, origin at the
// bottom left).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the frame the touch began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // 1 for a first tap, 2 for a quick second tap near the first, and so on.
    int tapCount = 1;
};

// Input state, kept per runtime (a fresh runtime holds nothing). Read on the main thread;
// inject on the main thread (the platform's event pump). Touch phases over frames: Began in the first frame, then Moved when the
// position changed since the last frame or Stationary when it did not, then Ended or
// Canceled for one frame, after which the touch is gone. A touch changes phase at most once
// per frame: an end that arrives in the frame its touch began waits for the next frame, and
// so does a new touch of a finger that is ending.
class Input {
public:
    // --- touches ---

    static int TouchCount();
    // The touch at `index` (0 .. TouchCount()-1); throws std::out_of_range otherwise.
    static Touch GetTouch(int index);
    // Whether the device has a touch screen: true on mobile platforms unless set.
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);
    // With multi-touch off only the first finger down is reported; others are ignored
    // until it lifts. On by default.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // The left mouse button drives touch 0 (began on press, moved while held, ended on
    // release). On by default on the desktop, off on mobile platforms. Switching it off
    // while the button is held cancels that touch.
    static bool SimulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool simulate);

    // --- mouse (buttons 0 left, 1 right, 2 middle, up to 6; others read false) ---

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // In pixels, origin at the bottom left; z is 0.
    static Vector3 MousePosition();
    // Wheel movement in this frame.
    static Vector2 MouseScrollDelta();

    // --- keys (mouse buttons are keys Mouse0..Mouse6 too) ---

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- accelerometer (in g; zero until a value is injected) ---

    static Vector3 Acceleration();

    // --- injection by the platform layer ---

    static void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vector2 position);
    static void InjectMouseScroll(Vector2 delta);
    // A repeated press of a held key (auto-repeat) changes nothing.
    static void InjectKey(KeyCode key, bool down);
    static void InjectAcceleration(Vector3 acceleration);

    // --- capture by a modal layer of the engine (the system popup) ---
    //
    // While the input is captured, what starts belongs to the capture: touches that begin,
    // mouse buttons and keys that go down, and the wheel. The readers above do not see them
    // for their whole life, even past the capture's end (the release of a click that closed
    // the popup does not reach the game), and the captured readers below do. What was already
    // down when the capture began stays with the readers above until it is released. The
    // capture takes effect for the events applied from the next frame on.
    static void SetCaptured(bool captured);
    static bool IsCaptured();
    // The captured touches, in the order they began; as TouchCount and GetTouch.
    static int CapturedTouchCount();
    static Touch GetCapturedTouch(int index);
    static bool GetCapturedMouseButtonDown(int button);
    static bool GetCapturedMouseButtonUp(int button);
    static bool GetCapturedKeyDown(KeyCode key);
};

} // namespace Engine
