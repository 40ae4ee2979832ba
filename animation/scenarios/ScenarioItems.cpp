/*
 * Supplies the steps a scenario can play: call a function, wait for a time, drive a step-wise
 * routine, build a scenario on demand, or play several items together. The time and routine items
 * start a coroutine through ScenarioRoutines that holds a shared_ptr to its item, so both must be
 * owned by a shared_ptr before Play. Their _state carries pause and stop to that coroutine, which
 * looks at it on each round of its loop. The function item finishes inside Play, and the composite
 * takes its completion from its children.
 */
#include "animation/scenarios/ScenarioItems.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/AsyncOperation.h"
#include "framework/time/BaseTimeManager.h"

namespace Cairn::Async::Scenarios::Impl {

namespace {

// Waits as a step-wise routine asked with the value of its last step.
Engine::Routine AwaitYielded(std::any value) {
    // A nested routine is driven to its end here, and each value it yields is waited for by
    // recursion, so nesting can go to any depth. A null one ends at once.
    if (auto* sub = std::any_cast<EnumeratorPtr>(&value)) {
        const EnumeratorPtr nested = *sub;
        while (nested && nested->MoveNext()) co_await AwaitYielded(nested->Current());
        co_return;
    }
    // any_cast on a pointer matches the exact stored type and gives null otherwise, so the chain
    // tries one type after another.
    if (auto* wait = std::any_cast<Engine::WaitForSeconds>(&value)) {
        co_await Engine::WaitForSeconds(wait->seconds);
    } else if (auto* real = std::any_cast<Engine::WaitForSecondsRealtime>(&value)) {
        co_await Engine::WaitForSecondsRealtime(real->seconds);
    } else if (std::any_cast<Engine::WaitForEndOfFrame>(&value)) {
        co_await Engine::WaitForEndOfFrame();
    } else if (auto* until = std::any_cast<Engine::WaitUntil>(&value)) {
        co_await Engine::WaitUntil(until->predicate);
    } else if (auto* whilst = std::any_cast<Engine::WaitWhile>(&value)) {
        co_await Engine::WaitWhile(whilst->predicate);
    } else if (auto* operation = std::any_cast<Engine::AsyncOperation>(&value)) {
        co_await *operation;
    } else {
        // Nothing, or a value that asks for no particular wait: the next frame.
        co_await Engine::NextFrame();
    }
}

} // namespace

// --- action ------------------------------------------------------------------------------------

ActionScenarioItem::ActionScenarioItem(std::function<void()> action) : _action(std::move(action)) {
    // Refused here so that Play can call the action without a test.
    if (!_action) throw std::invalid_argument("action");
}

void ActionScenarioItem::Play() {
    if (_state != AsyncScenarioItemState::Initialized) return;
    // Marks the item as started while the action runs, so a Play called from inside the action
    // does nothing.
    _state = AsyncScenarioItemState::Playing;
    _action();
    // Complete before Play returns, so a scenario goes on to its next item without waiting a
    // frame.
    _state = AsyncScenarioItemState::Complete;
}

// --- time waiter -------------------------------------------------------------------------------

TimeWaiterScenarioItem::TimeWaiterScenarioItem(float waiterDuration, TimeUtils::ITimeManager* timeManager)
    : _duration(waiterDuration), _timeManager(timeManager) {}

// Looked up on each call rather than stored, so a manager set during the wait is used from the
// next frame on.
TimeUtils::ITimeManager* TimeWaiterScenarioItem::TimeManager() const {
    return _timeManager ? _timeManager : TimeUtils::BaseTimeManager::Instance();
}

void TimeWaiterScenarioItem::Play() {
    if (_state != AsyncScenarioItemState::Initialized) return;
    _state = AsyncScenarioItemState::Playing;
    const Engine::Coroutine routine = ScenarioRoutines::Start(Process(shared_from_this()));
    if (!routine) {
        Stop();
        return;
    }
    // A wait that ended inside Start, such as one of zero length, leaves no handle to keep.
    if (_state != AsyncScenarioItemState::Complete) _routine = routine;
}

Engine::Routine TimeWaiterScenarioItem::Process(std::shared_ptr<TimeWaiterScenarioItem> self) {
    float remaining = self->_duration;
    // Written as a negated comparison so that NaN ends the wait too, along with zero and negative
    // durations.
    if (!(remaining > 0.0f) || !self->TimeManager()) {
        self->Stop();
        co_return;
    }
    // Skips the starting frame, whose delta passed before the wait began. With 0.05 to wait and
    // frames of 0.02, the remainder goes 0.03, 0.01, -0.01 and the item completes on the third
    // frame after the start.
    co_await Engine::NextFrame();
    for (;;) {
        if (self->_state == AsyncScenarioItemState::Complete) co_return;
        // While paused the loop keeps turning, but no time is taken off.
        if (self->_state == AsyncScenarioItemState::Playing) {
            TimeUtils::ITimeManager* time = self->TimeManager();
            if (time) remaining -= time->GetDeltaTime();
            // Losing the manager ends the wait, since nothing could count it down any more.
            if (!time || !(remaining > 0.0f)) {
                self->Stop();
                co_return;
            }
        }
        co_await Engine::NextFrame();
    }
}

// Changes the state alone; the running coroutine picks it up on its next frame.
void TimeWaiterScenarioItem::SetPause(bool pause) {
    if (pause && _state == AsyncScenarioItemState::Playing) _state = AsyncScenarioItemState::Paused;
    else if (!pause && _state == AsyncScenarioItemState::Paused) _state = AsyncScenarioItemState::Playing;
}

void TimeWaiterScenarioItem::Stop() {
    if (_routine) {
        ScenarioRoutines::Stop(_routine);
        _routine = {};
    }
    // Set even when Play was never called, which makes a later Play do nothing.
    _state = AsyncScenarioItemState::Complete;
}

// --- lazy routine ------------------------------------------------------------------------------

LazyCoroutineScenarioItem::LazyCoroutineScenarioItem(std::function<EnumeratorPtr()> func) : _func(std::move(func)) {}

void LazyCoroutineScenarioItem::Play() {
    if (_state != AsyncScenarioItemState::Initialized) return;
    _state = AsyncScenarioItemState::Playing;
    // The routine is created at Play, not when the item is built. An empty function or a null
    // result completes the item at once.
    if (_func) _body = _func();
    if (!_body) {
        Stop();
        return;
    }
    const Engine::Coroutine routine = ScenarioRoutines::Start(Control(shared_from_this()));
    if (!routine) {
        Stop();
        return;
    }
    // A body that finished during its first step has already set Complete, and storing the handle
    // then would keep a dead one.
    if (_state != AsyncScenarioItemState::Complete) _wait = routine;
}

// Looks at the state between steps of the body, so a wait already under way runs to its end before
// a pause takes hold.
Engine::Routine LazyCoroutineScenarioItem::Control(std::shared_ptr<LazyCoroutineScenarioItem> self) {
    for (;;) {
        // Catches a Stop made by the body during the first step, when _wait is still empty and
        // there is no handle to stop.
        if (self->_state == AsyncScenarioItemState::Complete) co_return;
        if (self->_state == AsyncScenarioItemState::Paused) {
            co_await Engine::NextFrame();
            continue;
        }
        bool more = false;
        // A std::exception from the body is logged and `more` stays false, so a failing routine
        // counts as finished and the scenario can move on.
        try {
            more = self->_body->MoveNext();
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
        if (!more) {
            self->_state = AsyncScenarioItemState::Complete;
            self->_wait = {};
            co_return;
        }
        // Current is read only after MoveNext returned true, and its value decides how long to
        // wait before the next step.
        co_await AwaitYielded(self->_body->Current());
    }
}

void LazyCoroutineScenarioItem::SetPause(bool pause) {
    if (pause && _state == AsyncScenarioItemState::Playing) _state = AsyncScenarioItemState::Paused;
    else if (!pause && _state == AsyncScenarioItemState::Paused) _state = AsyncScenarioItemState::Playing;
}

void LazyCoroutineScenarioItem::Stop() {
    if (_state == AsyncScenarioItemState::Complete) return;
    // Set before the routine is stopped, so the item already reads as complete during that call.
    _state = AsyncScenarioItemState::Complete;
    if (_wait) {
        ScenarioRoutines::Stop(_wait);
        _wait = {};
    }
}

// --- lazy scenario -----------------------------------------------------------------------------

LazyScenarioScenarioItem::LazyScenarioScenarioItem(std::function<std::shared_ptr<AsyncScenario>()> func) : _func(std::move(func)) {}

void LazyScenarioScenarioItem::Play() {
    // The wrapper doubles as the mark that Play has run, so _func is called for the first Play
    // only.
    if (_asyncScenario) return;
    std::shared_ptr<AsyncScenario> inner = _func ? _func() : nullptr;
    // The result is wrapped in a scenario of one entry. When _func is empty or gives null, the
    // entry is null and skipped, so there is still a scenario that completes.
    _asyncScenario = std::make_shared<AsyncScenario>(std::make_shared<AsyncScenario::ItemList>(AsyncScenario::ItemList{inner}));
    _asyncScenario->Play();
}

// --- composite ---------------------------------------------------------------------------------

CompositeScenarioItem::CompositeScenarioItem(std::vector<ItemPtr> items) : CompositeScenarioItem(std::make_shared<ItemList>(std::move(items))) {}

CompositeScenarioItem::CompositeScenarioItem(std::shared_ptr<ItemList> items) : _items(items ? std::move(items) : std::make_shared<ItemList>()) {
    // Edits the shared list in place, so the caller's list loses its nulls too. The loops below
    // call children without a test and rely on no null being added later.
    std::erase(*_items, nullptr);
}

void CompositeScenarioItem::Play() {
    if (_state != AsyncScenarioItemState::Initialized) return;
    _state = AsyncScenarioItemState::Playing;
    // Iterates over a copy, because a child's Play may change the shared list. The children all
    // start within this one call.
    const ItemList children = *_items;
    for (const ItemPtr& child : children) child->Play();
}

void CompositeScenarioItem::Stop() {
    // Copied for the same reason: stopping a child can run code that changes the list.
    const ItemList children = *_items;
    for (const ItemPtr& child : children) child->Stop();
}

void CompositeScenarioItem::SetPause(bool pause) {
    // Each child decides by its own state whether the call has an effect.
    for (const ItemPtr& child : *_items) child->SetPause(pause);
}

// Worked out from the children, not from _state: waits of 1 and 3 seconds make an item of 3
// seconds, and an empty list is complete even before Play.
bool CompositeScenarioItem::IsComplete() const {
    for (const ItemPtr& child : *_items)
        if (!child->IsComplete()) return false;
    return true;
}

void CompositeScenarioItem::SetTimeManager(TimeUtils::ITimeManager* timeManager) {
    _timeManager = timeManager;
    // Children that do not depend on time are passed over by the cast.
    for (const ItemPtr& child : *_items)
        if (auto* dependent = dynamic_cast<TimeUtils::ITimeDependent*>(child.get())) dependent->SetTimeManager(timeManager);
}

} // namespace Cairn::Async::Scenarios::Impl
