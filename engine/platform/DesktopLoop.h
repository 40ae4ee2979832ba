// The frame loop of the desktop window: events, a frame of the runtime, then pacing to the
// target frame rate when the swap does not wait for the display; while the window is
// minimised or hidden (the game paused) it waits for events instead of drawing.
#pragma once

namespace Engine {

class Runtime;
class Window;

// When the loop stops by itself.
struct DesktopLoopOptions {
    // Frames to draw; 0 runs until the window closes or the runtime quits.
    int frames = 0;
    // Seconds of wall time to run; 0 for no limit.
    double seconds = 0;
};

// Runs frames until the window is closed, the runtime quits or a limit of `options` is
// reached, stepping the runtime with the measured frame time (at most 0.25 s). Answers the
// number of frames drawn.
int RunDesktopLoop(Runtime& runtime, Window& window, const DesktopLoopOptions& options = {});

} // namespace Engine
