/*
 * Serves frame timing from the TimeState of the current Runtime, which is looked up anew on each
 * call, so getters and setters work on the same live values. RealtimeSinceStartup alone asks the
 * runtime itself.
 */
#include "engine/time/Time.h"

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
// Without a runtime the defaults read as a stopped clock.
TimeState& State() {
    // A setter called without a runtime writes to this shared object, and later getters read the
    // value back until a runtime exists; nothing here copies it over.
    static TimeState idle;
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->TimeData() : idle;
}
} // namespace

float Time::DeltaTime() { return State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return State().smoothDeltaTime; }
float Time::TimeSinceLevelStart() { return static_cast<float>(State().time); }
float Time::CurrentTime() { return static_cast<float>(State().time); }
float Time::UnscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::RealtimeSinceStartup() {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->Realtime() : 0.0;
}
float Time::TimeScale() { return State().timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time instead of reversing it.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { State().fixedDeltaTime = step; }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float step) { State().maximumDeltaTime = step; }
int Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

} // namespace Engine
