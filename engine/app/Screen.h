// The screen the game draws on: size in pixels, density, the safe area clear of notches and
// system bars, and the orientation. Headless runs see a 1080x1920 portrait phone until the
// window layer reports its own size.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace Engine {

// How the screen is turned; the numbering follows the original engine's.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// Static facts about the screen. Read and written on the main thread.
class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 96 unless the window layer knows better.
    static float Dpi();
    // The part of the screen, in pixels with the origin at the bottom left, that no notch or
    // system bar covers. The whole screen unless told otherwise.
    static Rect SafeArea();

    // The screen's orientation: the one asked for through SetOrientation when it is fixed,
    // else Portrait or LandscapeLeft by the screen's shape.
    static ScreenOrientation Orientation();
    // Fixes the orientation; AutoRotation (or Unknown) goes back to following the shape.
    static void SetOrientation(ScreenOrientation orientation);

    // For the window layer: the drawable size changed. The safe area becomes the whole
    // screen. Sizes below 1 pixel (a minimised window) are ignored.
    static void SetSize(int width, int height);
    // Raised by SetSize with the new width and height when the size changes (render textures
    // that follow the screen are remade here).
    static Event<int, int>& SizeChanged();
    static void SetDpi(float dpi);
    // The safe area, clipped to the screen.
    static void SetSafeArea(const Rect& area);

    // For tests: a size and a safe area (clipped to the screen) in one call.
    static void SetResolutionForTests(int width, int height, const Rect& safeArea);
};

} // namespace Engine
