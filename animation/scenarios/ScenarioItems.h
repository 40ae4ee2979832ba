// The general steps of a scenario: calling a function, waiting a time, running a routine or
// a nested scenario made only when the step starts, and playing several steps at once.
// Steps that wait run a routine on the foundation object; hold them by shared_ptr.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "animation/scenarios/AsyncScenario.h"
#include "framework/time/Enumerator.h"
#include "framework/time/ITimeDependent.h"

namespace Cairn::Async::Scenarios::Impl {

// Calls its action and completes, all inside Play; a pause means nothing to it.
class ActionScenarioItem final : public IAsyncScenarioItem {
public:
    // std::invalid_argument for an empty action.
    explicit ActionScenarioItem(std::function<void()> action);

    void Play() override;
    void SetPause(bool) override {}
    // An action not yet called is never called.
    void Stop() override { _state = AsyncScenarioItemState::Complete; }
    bool IsComplete() const override { return _state == AsyncScenarioItemState::Complete; }

private:
    const std::function<void()> _action;
    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
};

// Waits `waiterDuration` seconds of the time manager's frame times, counted from the frame
// after Play; paused frames do not count. A wait of 0 or less (or not a number) completes
// inside Play, and so does any wait when there is no time manager any more (the app is
// closing).
class TimeWaiterScenarioItem final : public IAsyncScenarioItem,
                                     public TimeUtils::ITimeDependent,
                                     public std::enable_shared_from_this<TimeWaiterScenarioItem> {
public:
    // A null time manager means the framework's frame-time source, looked up when needed.
    explicit TimeWaiterScenarioItem(float waiterDuration, TimeUtils::ITimeManager* timeManager = nullptr);

    void Play() override;
    void SetPause(bool pause) override;
    void Stop() override;
    bool IsComplete() const override { return _state == AsyncScenarioItemState::Complete; }

    // The manager in use: the one set, else the framework's (null once it is gone).
    TimeUtils::ITimeManager* TimeManager() const override;
    void SetTimeManager(TimeUtils::ITimeManager* timeManager) override { _timeManager = timeManager; }

private:
    static Engine::Routine Process(std::shared_ptr<TimeWaiterScenarioItem> self);

    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
    float _duration;
    Engine::Coroutine _routine;
    TimeUtils::ITimeManager* _timeManager;
};

// Runs the step-wise routine its function makes at Play, waiting as the routine asks after
// each step (a frame, seconds, a condition, an operation, a nested routine). A pause takes
// hold once the current wait is over. No function, or no routine from it, completes at
// once; an error of the routine is logged and completes it.
class LazyCoroutineScenarioItem final : public IAsyncScenarioItem, public std::enable_shared_from_this<LazyCoroutineScenarioItem> {
public:
    explicit LazyCoroutineScenarioItem(std::function<EnumeratorPtr()> func);

    void Play() override;
    void SetPause(bool pause) override;
    void Stop() override;
    bool IsComplete() const override { return _state == AsyncScenarioItemState::Complete; }

private:
    static Engine::Routine Control(std::shared_ptr<LazyCoroutineScenarioItem> self);

    const std::function<EnumeratorPtr()> _func;
    EnumeratorPtr _body;
    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
    Engine::Coroutine _wait;
};

// Plays, at its first Play, a wrapper scenario around the scenario its function makes
// (none when there is no function or it gives none). Before Play it is not complete and
// Stop does nothing.
class LazyScenarioScenarioItem final : public IAsyncScenarioItem {
public:
    explicit LazyScenarioScenarioItem(std::function<std::shared_ptr<AsyncScenario>()> func);

    void Play() override;
    void SetPause(bool pause) override { AsyncScenario::SetPause(_asyncScenario, pause); }
    void Stop() override { AsyncScenario::Stop(_asyncScenario); }
    bool IsComplete() const override { return AsyncScenario::IsComplete(_asyncScenario); }

private:
    const std::function<std::shared_ptr<AsyncScenario>()> _func;
    std::shared_ptr<AsyncScenario> _asyncScenario;
};

// Plays its children at once; complete when every child is (so without children, always).
// Stop and SetPause go to every child; its own state only records that Play ran.
class CompositeScenarioItem : public IAsyncScenarioItem, public TimeUtils::ITimeDependent {
public:
    using ItemPtr = std::shared_ptr<IAsyncScenarioItem>;
    using ItemList = std::vector<ItemPtr>;

    // A new list from the items, null entries dropped.
    explicit CompositeScenarioItem(std::vector<ItemPtr> items);
    // That list itself, its null entries removed in place.
    explicit CompositeScenarioItem(std::shared_ptr<ItemList> items);

    void Play() override;
    void Stop() override;
    void SetPause(bool pause) override;
    bool IsComplete() const override;

    TimeUtils::ITimeManager* TimeManager() const override { return _timeManager; }
    void SetTimeManager(TimeUtils::ITimeManager* timeManager) override;

protected:
    std::shared_ptr<ItemList> _items;
    TimeUtils::ITimeManager* _timeManager = nullptr;
    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
};

} // namespace Cairn::Async::Scenarios::Impl
