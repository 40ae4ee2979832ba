// Injected events wait in a locked queue; the runtime's early-frame hook applies them in
// arrival order at the start of each frame. Input attaches itself to the current runtime on
// first use and lets go when that runtime quits, so each runtime (each test harness) starts
// with no keys held and no touches. The buffers are reused, so a warm frame does not allocate.
// A capture marks what starts while it holds (a touch record's flag, a key slot's bit); the
// game's readers skip what is marked, the captured readers see only that.
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Event.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"

namespace Engine {

namespace {

constexpr int kKeySlots = 512;
constexpr int kMouseButtons = 7;
constexpr int kMouseFinger = 0;
// More fingers than any screen reports; a runaway platform layer cannot grow the list.
constexpr std::size_t kMaxTouches = 16;
// A tap counts as a repeat of the previous one within this time and distance.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapPixels = 60.0f;

// One injected event, waiting for the next frame.
struct InputEvent {
    enum class Kind { Touch, MouseButton, MousePosition, MouseScroll, Key, Acceleration };
    explicit InputEvent(Kind k) : kind(k) {}
    Kind kind;
    int id = 0; // finger, button or key code
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector3 value;
};

// A touch with what the frame needs to give it its phase.
struct TouchRecord {
    Touch touch;
    Vector2 previous;
    bool phaseSet = false; // Began, Ended or Canceled was applied in this frame
    bool captured = false; // began while the input was captured
};

// Everything Input knows, in one place.
struct InputState {
    InputState() {
        pending.reserve(256);
        applying.reserve(256);
        carried.reserve(64);
        touches.reserve(kMaxTouches);
        blocked.reserve(kMaxTouches);
    }

    std::mutex mutex; // guards `pending` only; everything else belongs to the main thread
    std::vector<InputEvent> pending;

    std::vector<InputEvent> applying;
    std::vector<InputEvent> carried; // touch events held back to the next frame
    std::vector<int> blocked;        // fingers whose later events wait for the next frame
    Runtime* attached = nullptr;

    std::vector<TouchRecord> touches;
    std::bitset<kKeySlots> held, down, up;
    // Keys and mouse buttons that went down while captured, until the frame after their release.
    std::bitset<kKeySlots> capturedKeys;
    bool captured = false;
    Vector3 mousePosition;
    Vector2 scroll;
    Vector3 acceleration;
    bool mouseTouch = false; // touch 0 is being driven by the mouse

    double lastTapTime = -1.0;
    Vector2 lastTapPosition;
    int lastTapCount = 0;

    bool multiTouch = true;
    std::optional<bool> simulateWithMouse;
    std::optional<bool> touchSupported;
};

InputState& State() { return ServiceState<InputState>(); }

void ClearFrameState(InputState& state) {
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.pending.clear();
    }
    state.applying.clear();
    state.carried.clear();
    state.blocked.clear();
    state.touches.clear();
    state.held.reset();
    state.down.reset();
    state.up.reset();
    state.capturedKeys.reset();
    state.captured = false;
    state.mousePosition = Vector3();
    state.scroll = Vector2();
    state.acceleration = Vector3();
    state.mouseTouch = false;
    state.lastTapTime = -1.0;
    state.lastTapCount = 0;
}

bool Simulating(const InputState& state) {
    return state.simulateWithMouse.value_or(!Application::IsMobilePlatform());
}

double Now() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->Realtime() : 0.0;
}

TouchRecord* FindTouch(InputState& state, int fingerId) {
    for (TouchRecord& record : state.touches)
        if (record.touch.fingerId == fingerId) return &record;
    return nullptr;
}

bool IsBlocked(const InputState& state, int fingerId) {
    return std::find(state.blocked.begin(), state.blocked.end(), fingerId) != state.blocked.end();
}

void Block(InputState& state, int fingerId) {
    if (!IsBlocked(state, fingerId)) state.blocked.push_back(fingerId);
}

// Holds a touch event back to the next frame, and with it every later event of its finger,
// so a finger's events keep their order.
void Carry(InputState& state, int fingerId, TouchPhase phase, Vector2 position) {
    Block(state, fingerId);
    InputEvent event{InputEvent::Kind::Touch};
    event.id = fingerId;
    event.phase = phase;
    event.value = Vector3(position);
    state.carried.push_back(event);
}

int TapCount(InputState& state, Vector2 position) {
    double now = Now();
    if (state.lastTapTime >= 0.0 && now - state.lastTapTime <= kMultiTapSeconds &&
        Vector2::Distance(position, state.lastTapPosition) <= kMultiTapPixels)
        return state.lastTapCount + 1;
    return 1;
}

void ApplyTouch(InputState& state, int fingerId, TouchPhase phase, Vector2 position) {
    if (IsBlocked(state, fingerId)) {
        Carry(state, fingerId, phase, position);
        return;
    }
    TouchRecord* record = FindTouch(state, fingerId);
    switch (phase) {
    case TouchPhase::Began:
        if (record) { // a second start of a finger that is down: it only moved
            record->touch.position = position;
            return;
        }
        if (state.touches.size() >= kMaxTouches || (!state.multiTouch && !state.touches.empty())) return;
        state.touches.push_back({});
        record = &state.touches.back();
        record->touch.fingerId = fingerId;
        record->touch.position = position;
        record->touch.phase = TouchPhase::Began;
        record->touch.tapCount = TapCount(state, position);
        record->previous = position;
        record->phaseSet = true;
        record->captured = state.captured;
        return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (record) record->touch.position = position;
        return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!record) return;
        if (record->phaseSet) { // began in this frame: let the game see the start first
            Carry(state, fingerId, phase, position);
            return;
        }
        record->touch.position = position;
        record->touch.phase = phase;
        record->phaseSet = true;
        Block(state, fingerId);
        if (phase == TouchPhase::Ended) {
            state.lastTapTime = Now();
            state.lastTapPosition = position;
            state.lastTapCount = record->touch.tapCount;
        }
        return;
    }
}

void ApplyButton(InputState& state, int slot, bool down) {
    if (down && !state.held[slot]) {
        state.held[slot] = true;
        state.down[slot] = true;
        state.capturedKeys[slot] = state.captured;
    } else if (!down && state.held[slot]) {
        state.held[slot] = false;
        state.up[slot] = true;
    }
}

void Apply(InputState& state, const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Touch:
        ApplyTouch(state, event.id, event.phase, Vector2(event.value));
        return;
    case InputEvent::Kind::MouseButton: {
        const int slot = static_cast<int>(KeyCode::Mouse0) + event.id;
        const bool wasHeld = state.held[slot];
        ApplyButton(state, slot, event.down);
        if (event.id != 0 || wasHeld == event.down) return;
        const Vector2 at(state.mousePosition);
        if (event.down && Simulating(state)) {
            state.mouseTouch = true;
            ApplyTouch(state, kMouseFinger, TouchPhase::Began, at);
        } else if (!event.down && state.mouseTouch) {
            state.mouseTouch = false;
            ApplyTouch(state, kMouseFinger, TouchPhase::Ended, at);
        }
        return;
    }
    case InputEvent::Kind::MousePosition:
        state.mousePosition = Vector3(event.value.x, event.value.y, 0.0f);
        if (state.mouseTouch) ApplyTouch(state, kMouseFinger, TouchPhase::Moved, Vector2(event.value));
        return;
    case InputEvent::Kind::MouseScroll:
        if (state.captured) return; // the wheel over a modal layer moves nothing
        state.scroll += Vector2(event.value);
        return;
    case InputEvent::Kind::Key:
        ApplyButton(state, event.id, event.down);
        return;
    case InputEvent::Kind::Acceleration:
        state.acceleration = event.value;
        return;
    }
}

// The early-frame hook: the new frame's input state from the events that arrived since the
// last one.
void BeginFrame() {
    InputState& state = State();
    state.down.reset();
    state.up.reset();
    state.capturedKeys &= state.held; // a captured release was shown last frame
    state.scroll = Vector2();
    std::erase_if(state.touches, [](const TouchRecord& record) {
        return record.touch.phase == TouchPhase::Ended || record.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& record : state.touches) {
        record.previous = record.touch.position;
        record.phaseSet = false;
    }
    state.blocked.clear();

    // Events held back last frame come before the ones that arrived since.
    state.applying.clear();
    state.applying.swap(state.carried);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.applying.insert(state.applying.end(), state.pending.begin(), state.pending.end());
        state.pending.clear();
    }
    for (const InputEvent& event : state.applying) Apply(state, event);
    state.applying.clear();

    for (TouchRecord& record : state.touches) {
        Touch& touch = record.touch;
        if (touch.phase == TouchPhase::Began && record.phaseSet) {
            touch.deltaPosition = Vector2();
            continue;
        }
        touch.deltaPosition = touch.position - record.previous;
        if (record.phaseSet) continue; // Ended or Canceled
        const bool moved = touch.position.x != record.previous.x || touch.position.y != record.previous.y;
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

void OnRuntimeQuitting() {
    InputState& state = State();
    state.attached = nullptr;
    ClearFrameState(state);
}

// Subscribes to the current runtime's frame when Input is not attached to it yet. A runtime
// that is quitting or has quit is never attached: it runs no more frames, and a later runtime
// may reuse its address.
void EnsureAttached() {
    InputState& state = State();
    Runtime* runtime = Runtime::Instance();
    if (!runtime || runtime == state.attached || runtime->IsQuitting() || runtime->HasQuit()) return;
    if (!runtime->MainThread().IsMainThread()) return;
    if (state.attached == nullptr) ClearFrameState(state);
    state.attached = runtime;
    runtime->EarlyFrame().Add(Delegate<void()>::Keyed(&state, [] { BeginFrame(); }));
    runtime->ApplicationQuitting().Add(Delegate<void()>::Keyed(&state, [] { OnRuntimeQuitting(); }));
}

InputState& Attached() {
    EnsureAttached();
    return State();
}

void Enqueue(const InputEvent& event) {
    InputState& state = Attached();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pending.push_back(event);
}

// The index of the `index`-th touch whose capture flag is `captured`, or -1.
int NthTouch(const InputState& state, int index, bool captured) {
    if (index < 0) return -1;
    for (std::size_t i = 0; i < state.touches.size(); ++i)
        if (state.touches[i].captured == captured && index-- == 0) return static_cast<int>(i);
    return -1;
}

int CountTouches(const InputState& state, bool captured) {
    int count = 0;
    for (const TouchRecord& record : state.touches) count += record.captured == captured ? 1 : 0;
    return count;
}

Touch TouchAt(const InputState& state, int index, bool captured, const char* reader) {
    const int at = NthTouch(state, index, captured);
    if (at < 0) throw std::out_of_range(std::string(reader) + ": index " + std::to_string(index) + " is out of bounds");
    return state.touches[static_cast<std::size_t>(at)].touch;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeySlots; }
int Slot(KeyCode key) { return static_cast<int>(key); }
int MouseSlot(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }

} // namespace

// ---------------------------------------------------------------------------
// Touches
// ---------------------------------------------------------------------------

int Input::TouchCount() { return CountTouches(Attached(), false); }

Touch Input::GetTouch(int index) { return TouchAt(Attached(), index, false, "Input.GetTouch"); }

bool Input::TouchSupported() { return State().touchSupported.value_or(Application::IsMobilePlatform()); }
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }

bool Input::MultiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

bool Input::SimulateTouchWithMouse() { return Simulating(State()); }

void Input::SetSimulateTouchWithMouse(bool simulate) {
    InputState& state = Attached();
    state.simulateWithMouse = simulate;
    if (!simulate && state.mouseTouch) {
        // The release would no longer end the touch; end it here rather than leave it stuck.
        state.mouseTouch = false;
        InputEvent event{InputEvent::Kind::Touch};
        event.id = kMouseFinger;
        event.phase = TouchPhase::Canceled;
        event.value = state.mousePosition;
        std::lock_guard<std::mutex> lock(state.mutex);
        state.pending.push_back(event);
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys
// ---------------------------------------------------------------------------

namespace {
// Whether `bits` holds the slot for the game's readers (not captured) or the capture's.
bool Seen(std::bitset<kKeySlots> InputState::*bits, int slot, bool captured) {
    const InputState& state = Attached();
    return (state.*bits)[slot] && state.capturedKeys[slot] == captured;
}
} // namespace

bool Input::GetMouseButton(int button) { return ValidButton(button) && Seen(&InputState::held, MouseSlot(button), false); }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && Seen(&InputState::down, MouseSlot(button), false); }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Seen(&InputState::up, MouseSlot(button), false); }
Vector3 Input::MousePosition() { return Attached().mousePosition; }
Vector2 Input::MouseScrollDelta() { return Attached().scroll; }

bool Input::GetKey(KeyCode key) { return ValidKey(key) && Seen(&InputState::held, Slot(key), false); }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && Seen(&InputState::down, Slot(key), false); }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && Seen(&InputState::up, Slot(key), false); }

Vector3 Input::Acceleration() { return Attached().acceleration; }

// ---------------------------------------------------------------------------
// Injection
// ---------------------------------------------------------------------------

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    InputEvent event{InputEvent::Kind::Touch};
    event.id = fingerId;
    event.phase = phase;
    event.value = Vector3(position);
    Enqueue(event);
}

void Input::InjectMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    InputEvent event{InputEvent::Kind::MouseButton};
    event.id = button;
    event.down = down;
    Enqueue(event);
}

void Input::InjectMousePosition(Vector2 position) {
    InputEvent event{InputEvent::Kind::MousePosition};
    event.value = Vector3(position);
    Enqueue(event);
}

void Input::InjectMouseScroll(Vector2 delta) {
    InputEvent event{InputEvent::Kind::MouseScroll};
    event.value = Vector3(delta);
    Enqueue(event);
}

void Input::InjectKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    const int code = static_cast<int>(key);
    // Mouse buttons injected as keys take the mouse's road, so touch simulation sees them.
    if (code >= MouseSlot(0) && code < MouseSlot(kMouseButtons)) {
        InjectMouseButton(code - MouseSlot(0), down);
        return;
    }
    InputEvent event{InputEvent::Kind::Key};
    event.id = code;
    event.down = down;
    Enqueue(event);
}

void Input::InjectAcceleration(Vector3 acceleration) {
    InputEvent event{InputEvent::Kind::Acceleration};
    event.value = acceleration;
    Enqueue(event);
}

// ---------------------------------------------------------------------------
// Capture
// ---------------------------------------------------------------------------

void Input::SetCaptured(bool captured) { Attached().captured = captured; }
bool Input::IsCaptured() { return Attached().captured; }

int Input::CapturedTouchCount() { return CountTouches(Attached(), true); }

Touch Input::GetCapturedTouch(int index) { return TouchAt(Attached(), index, true, "Input.GetCapturedTouch"); }

bool Input::GetCapturedMouseButtonDown(int button) {
    return ValidButton(button) && Seen(&InputState::down, MouseSlot(button), true);
}
bool Input::GetCapturedMouseButtonUp(int button) {
    return ValidButton(button) && Seen(&InputState::up, MouseSlot(button), true);
}
bool Input::GetCapturedKeyDown(KeyCode key) { return ValidKey(key) && Seen(&InputState::down, Slot(key), true); }

} // namespace Engine
