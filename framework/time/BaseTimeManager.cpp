/*
 * Keeps a ring of recent engine frame times and serves their mean through a static getter. Init
 * has to size the ring before samples count; each Update then adds one. Without a mean or an
 * instance, callers get the engine's own frame time.
 */
#include "framework/time/BaseTimeManager.h"

#include "engine/time/Time.h"

namespace Cairn::TimeUtils {

namespace {
constexpr int kDefaultWindow = 60;
} // namespace

float BaseTimeManager::DeltaTime() {
    BaseTimeManager* instance = Instance();
    if (instance && instance->_avgFrameTime) return *instance->_avgFrameTime;
    return Engine::Time::DeltaTime();
}

float BaseTimeManager::FixedDeltaTime() { return Engine::Time::FixedDeltaTime(); }

void BaseTimeManager::Init(Engine::GameObject* root) {
    int window = Engine::Time::TargetFrameRate();
    if (window <= 0) window = kDefaultWindow;
    _lastFrameTimes.assign(static_cast<size_t>(window), 0.0f);
    TakeSample();
}

void BaseTimeManager::Update() { TakeSample(); }

void BaseTimeManager::TakeSample() {
    // Before Init the ring is empty, and the modulo below would divide by zero.
    if (_lastFrameTimes.empty()) return;
    const int length = static_cast<int>(_lastFrameTimes.size());
    _counter = (_counter + 1) % length;
    _lastFrameTimes[static_cast<size_t>(_counter)] = Engine::Time::DeltaTime();
    float sum = 0.0f;
    for (float frameTime : _lastFrameTimes) sum += frameTime;
    // The first mean waits until every slot holds a real frame time.
    if (_initializationCounter < length) {
        // With 60 slots, sample 61 publishes first, having overwritten the sample Init took.
        ++_initializationCounter;
        return;
    }
    _avgFrameTime = sum / static_cast<float>(length);
}

} // namespace Cairn::TimeUtils
