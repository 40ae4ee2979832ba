// Starts the engine services that every run needs beside the runtime itself: the stored
// preferences, opened in the persistent data folder and saved whenever the application
// pauses and when it quits.
#pragma once

namespace Engine {

class Runtime;

// Call once after making the runtime (the game and the test harness both do).
void StartPlatformServices(Runtime& runtime);

} // namespace Engine
