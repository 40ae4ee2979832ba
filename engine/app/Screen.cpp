/*
 * Holds the screen's size, density, safe area and requested orientation in one shared ScreenState,
 * which the setters write and the getters read. The safe area depends on the size: SetSize resets
 * it to the full screen, and SetSafeArea clips to the size current at that moment. A new size must
 * therefore be set before its safe area.
 */
#include "engine/app/Screen.h"
#include "engine/runtime/ServiceState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr float kDefaultDpi = 96.0f;

// The screen as last reported.
struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    float dpi = kDefaultDpi;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    ScreenOrientation requested = ScreenOrientation::AutoRotation;
    Event<int, int> sizeChanged;
};

ScreenState& State() { return ServiceState<ScreenState>(); }

// A safe area never reaches outside the screen, and a rectangle given inside out is empty.
Rect Clip(const Rect& area, int width, int height) {
    // Clamping would let NaN through, so one non-finite value gives the full screen.
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
        return Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    float xMin = std::clamp(area.x, 0.0f, static_cast<float>(width));
    float yMin = std::clamp(area.y, 0.0f, static_cast<float>(height));
    // The lower bound xMin keeps the width from going negative. On a 1080 wide screen, x -50 with
    // width 200 gives 0 to 150; x 1200 gives an empty strip at 1080.
    float xMax = std::clamp(area.x + std::max(area.width, 0.0f), xMin, static_cast<float>(width));
    float yMax = std::clamp(area.y + std::max(area.height, 0.0f), yMin, static_cast<float>(height));
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

} // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() { return State().safeArea; }

ScreenOrientation Screen::Orientation() {
    const ScreenState& state = State();
    if (state.requested != ScreenOrientation::AutoRotation && state.requested != ScreenOrientation::Unknown)
        return state.requested;
    // Without a fixed request the shape decides, and a square screen counts as portrait.
    return state.width > state.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetOrientation(ScreenOrientation orientation) { State().requested = orientation; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    ScreenState& state = State();
    const bool changed = width != state.width || height != state.height;
    state.width = width;
    state.height = height;
    state.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    // Runs last, so handlers that read the screen see the new size and reset safe area. Repeating
    // the same size resets the safe area but raises no event.
    if (changed) state.sizeChanged.Invoke(width, height);
}

Event<int, int>& Screen::SizeChanged() { return State().sizeChanged; }

void Screen::SetDpi(float dpi) {
    if (std::isfinite(dpi) && dpi > 0.0f) State().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    ScreenState& state = State();
    state.safeArea = Clip(area, state.width, state.height);
}

void Screen::SetResolutionForTests(int width, int height, const Rect& safeArea) {
    SetSize(width, height);
    SetSafeArea(safeArea);
}

} // namespace Engine
