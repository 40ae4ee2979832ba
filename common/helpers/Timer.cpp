/*
 * Counts the time its owner hands in and calls events and callbacks as thresholds are passed.
 * Start zeroes the time and re-arms the events; after that Update runs the timer to one end, while
 * LoopUpdate lets the time grow and tracks loops in loopCount. Both share currentTimer and the
 * event table. A callback may destroy the timer, so the steps hold their own copy of the _alive
 * flag and test it before touching a member again.
 */
#include "common/helpers/Timer.h"

#include <climits>
#include <cmath>

#include "common/extensions/NumericExtensions.h"
#include "common/helpers/CustomDebug.h"
#include "engine/core/Format.h"

namespace {

// Round half to even, as the loop counter was specified; saturates instead of overflowing.
int RoundToEvenSaturated(double value) {
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double rounded = std::nearbyint(value);
    // The negated comparison also catches NaN, which ends up as INT_MIN.
    if (!(rounded > static_cast<double>(INT_MIN))) return INT_MIN;
    if (!(rounded < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(rounded);
}

} // namespace

Timer::Timer(float maxTime_, bool isLoop_) : maxTime(maxTime_), isLoop(isLoop_), _alive(std::make_shared<bool>(true)) {}

Timer::~Timer() { *_alive = false; }

std::unique_ptr<Timer> Timer::Create(float maxTime, bool isLoop) {
    // Written as a negation so that NaN is refused too; a length of 0 passes.
    if (!(maxTime >= 0)) {
        CustomDebug::LogError("Create Timer ERROR : maxTime < 0!!!");
        return nullptr;
    }
    return std::make_unique<Timer>(maxTime, isLoop);
}

std::string Timer::GetTimeHHMMSS(float sec) {
    const float hours = NumericExtensions::Clamp(std::floor(sec / 3600.0f), 0.0f, 60.0f);
    // 3725 seconds give 1 hour, floor(62.08 mod 60) = 2 minutes and 5 seconds: 01:02:05.
    const float minutes = NumericExtensions::Clamp(std::floor(std::fmod(sec / 60.0f, 60.0f)), 0.0f, 60.0f);
    const float seconds = NumericExtensions::Clamp(std::floor(std::fmod(sec, 60.0f)), 0.0f, 60.0f);
    return Engine::Format("{0:00}:{1:00}:{2:00}", static_cast<int>(hours), static_cast<int>(minutes),
                          static_cast<int>(seconds));
}

void Timer::SetMaxTime(float value) {
    // NaN fails this test and is ignored. Event times are not checked again, so after shortening
    // an event may lie beyond the new length.
    if (value >= 0) maxTime = value;
}

float Timer::CurrentT() const {
    if (!(maxTime > 0)) return 0;
    return NumericExtensions::Clamp(currentTimer / maxTime, 0.0f, 1.0f);
}

float Timer::LoopCurrentT() const {
    if (!(maxTime > 0)) return 0;
    // fmod keeps the sign of the time, hence the shift below: with length 10, a time of 23 gives 3
    // and then 0.3, while -3 becomes 7 and gives 0.7.
    float inLoop = std::fmod(currentTimer, maxTime);
    if (inLoop < 0) inLoop += maxTime;
    return NumericExtensions::Clamp(inLoop / maxTime, 0.0f, 1.0f);
}

void Timer::Start(Callback onFinished) {
    if (isStarted) return;
    ++_runs;
    isStarted = true;
    isPaused = false;
    isFinished = false;
    currentTimer = 0;
    RefreshEvents();
    onFinishedCallback = std::move(onFinished);
}

void Timer::Pause() {
    if (isStarted && !isFinished) isPaused = true;
}

void Timer::Resume() {
    if (isStarted && !isFinished) isPaused = false;
}

void Timer::Stop() {
    if (!isStarted || isFinished) return;
    isStarted = false;
    isFinished = true;
    isPaused = false;
    currentTimer = 0;
}

bool Timer::FireDueEvents(float offset) {
    // Indexes, not iterators: an action may add or remove events while we walk.
    std::shared_ptr<bool> alive = _alive;
    for (std::size_t i = 0; i < timerEvents.size(); ++i) {
        TimerEvent& event = timerEvents[i].second;
        if (event.isTriggered || !(currentTimer >= event.time + offset)) continue;
        // Marked before the action runs: the action may change the table and leave this reference
        // dangling, and a nested step must not fire the event again.
        event.isTriggered = true;
        // A copy, because the action may remove its own event or make the vector reallocate while
        // it is still running.
        const Callback action = event.action;
        action(this);
        if (!*alive) return false;
    }
    return true;
}

void Timer::Update(float deltaTime) {
    if (!isStarted || isPaused || isFinished) return;
    // The step that passes the length still counts and fires events. With length 1 and steps of
    // 0.4 the time reaches 0.4, 0.8 and 1.2, and the fourth call ends the run.
    if (currentTimer <= maxTime) {
        currentTimer += deltaTime;
        if (OnUpdate) {
            std::shared_ptr<bool> alive = _alive;
            const UpdateCallback update = OnUpdate;
            update(this, deltaTime);
            if (!*alive) return;
        }
        if (!timerEvents.empty()) FireDueEvents(0);
        return;
    }

    // The state changes before the callbacks, so that Start works from inside them; Stop does
    // nothing there.
    isFinished = true;
    isStarted = false;
    const unsigned run = _runs;
    std::shared_ptr<bool> alive = _alive;
    OnFinished.Invoke(this);
    if (!*alive) return;
    if (onFinishedCallback) {
        // Copied because the callback may call Start, which replaces onFinishedCallback during the
        // call.
        const Callback callback = onFinishedCallback;
        callback(this);
        if (!*alive) return;
    }
    if (!isLoop) {
        // A callback that started a new run gave that run its own callback: keep it.
        if (_runs == run) onFinishedCallback = {};
    } else {
        // If a callback has already started a run, this call returns at once and that run keeps
        // its own callback.
        Start(onFinishedCallback);
    }
}

void Timer::LoopUpdate(float deltaTime) {
    if (!(maxTime > 0)) return;
    if (!isStarted || isPaused || isFinished) return;
    currentTimer += deltaTime;
    std::shared_ptr<bool> alive = _alive;
    if (currentTimer <= maxTime * static_cast<float>(loopCount + 1)) {
        if (OnUpdate) {
            const UpdateCallback update = OnUpdate;
            update(this, deltaTime);
            if (!*alive) return;
        }
        // Event times are relative to the loop: with length 10 and loopCount 2, an event at 3 is
        // due at 23.
        FireDueEvents(maxTime * static_cast<float>(loopCount));
        return;
    }

    // With length 10 and loopCount 0, a jump to 26 gives 2.6, rounded to 3, so three loops are
    // reported.
    const int newCount = RoundToEvenSaturated(static_cast<double>(currentTimer) / static_cast<double>(maxTime));
    const long long difference = static_cast<long long>(newCount) - loopCount;
    const long long passed = difference < 1 ? 1 : difference;
    for (long long loop = 0; loop < passed; ++loop) {
        // Events are not marked here, so one still armed fires once per passed loop, while one
        // that fired earlier in this loop is skipped in every pass.
        for (std::size_t i = 0; i < timerEvents.size(); ++i) {
            const TimerEvent& event = timerEvents[i].second;
            if (event.isTriggered) continue;
            const Callback action = event.action;
            action(this);
            if (!*alive) return;
        }
        OnFinished.Invoke(this);
        if (!*alive) return;
    }
    loopCount = newCount;
    RefreshEvents();
}

Timer::TimerEvent* Timer::Find(const std::string& eventName) {
    // The pointer is good only until an event is added or removed, since the vector may move its
    // entries.
    for (auto& [name, event] : timerEvents)
        if (name == eventName) return &event;
    return nullptr;
}

const Timer::TimerEvent* Timer::FindEvent(const std::string& eventName) const {
    return const_cast<Timer*>(this)->Find(eventName);
}

void Timer::AddEvent(const std::string& eventName, float time, Callback action) {
    if (eventName.empty() || Find(eventName) || !action) return;
    if (!(time >= 0 && time <= maxTime)) return;
    timerEvents.emplace_back(eventName, TimerEvent{false, time, std::move(action)});
}

void Timer::SetEventTime(const std::string& eventName, float newTime) {
    if (!(newTime >= 0)) return;
    // isTriggered stays as it is, so an event that has already fired is not re-armed by a later
    // time.
    if (TimerEvent* event = Find(eventName)) event->time = newTime;
}

void Timer::SetEventAction(const std::string& eventName, Callback action) {
    if (!action) return;
    if (TimerEvent* event = Find(eventName)) event->action = std::move(action);
}

void Timer::RemoveEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    for (auto it = timerEvents.begin(); it != timerEvents.end(); ++it)
        if (it->first == eventName) {
            // AddEvent keeps names unique, so one erase is enough, and returning avoids the
            // invalidated iterator.
            timerEvents.erase(it);
            return;
        }
}

void Timer::RefreshEvents() {
    for (auto& entry : timerEvents) entry.second.isTriggered = false;
}
