// Async scenarios: ordered lists of awaitable steps that play one after another over
// several frames on the framework's foundation object, with pause, resume and stop, and a
// callback that tells a natural end (false) from a stop (true). A scenario is itself a
// step, so scenarios nest. Scenarios and the items they play are held by shared_ptr: a
// running routine keeps its scenario or item alive.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/time/ITimeDependent.h"

namespace Cairn::Async {

// Something that finishes at some point.
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool IsComplete() const = 0;
};

namespace Scenarios {

// The progress of a scenario or of one of its items.
enum class AsyncScenarioItemState : std::int32_t { Undefined = 0, Initialized = 1, Playing = 2, Paused = 3, Complete = 4 };

// One step of a scenario.
class IAsyncScenarioItem : public IAsyncOperation {
public:
    virtual void Play() = 0;
    // True pauses, false resumes.
    virtual void SetPause(bool state) = 0;
    virtual void Stop() = 0;
};

// Where scenarios and items run their routines: the foundation object, which lives across
// scene changes.
class ScenarioRoutines {
public:
    ScenarioRoutines() = delete;
    // Starts `routine` on the foundation object (its first step runs now). An empty handle
    // when no foundation can host it (no engine, or the app is closing).
    static Engine::Coroutine Start(Engine::Routine routine);
    // Stops the routine when the foundation object still exists; nothing otherwise.
    static void Stop(Engine::Coroutine routine);
};

// An ordered list of items played one after another.
class AsyncScenario : public IAsyncScenarioItem, public TimeUtils::ITimeDependent, public std::enable_shared_from_this<AsyncScenario> {
public:
    using ItemPtr = std::shared_ptr<IAsyncScenarioItem>;
    using ItemList = std::vector<ItemPtr>;
    using Callback = std::function<void(bool forced)>;
    using Provider = std::function<std::shared_ptr<AsyncScenario>()>;

    // An empty list, no callback.
    AsyncScenario();
    // A new list copied from the items.
    AsyncScenario(std::initializer_list<ItemPtr> scenarioItems);
    explicit AsyncScenario(const ItemList& scenarioItems);
    // That list itself (later changes to it are seen); null becomes a new empty list.
    explicit AsyncScenario(std::shared_ptr<ItemList> scenarioItems, Callback callback = nullptr);

    // Only while Initialized: starts the routine on the foundation object, whose first
    // step plays every item up to the first one that has to wait. An empty scenario is
    // Complete, its callback called with false, when Play returns. When no routine can be
    // started (the app is closing) the scenario is stopped instead. Never replays.
    void Play() override;
    // True pauses a playing scenario and its active item; false resumes a paused one.
    void SetPause(bool state) override;
    // Unless Complete: stops every item not yet complete, stops the routine and completes
    // with forced true. Works before Play too.
    void Stop() override;
    bool IsComplete() const override { return _state == AsyncScenarioItemState::Complete; }

    TimeUtils::ITimeManager* TimeManager() const override { return _timeManager; }
    // Stores it and hands it to every time-dependent item of the list now in it.
    void SetTimeManager(TimeUtils::ITimeManager* timeManager) override;

    AsyncScenarioItemState State() const { return _state; }

    // --- static helpers, all safe on null ---
    // Stops `previous` (when not null), then plays and returns what `provider` gives.
    static std::shared_ptr<AsyncScenario> Play(const std::shared_ptr<AsyncScenario>& previous, const Provider& provider);
    static std::shared_ptr<AsyncScenario> Play(const std::shared_ptr<AsyncScenario>& scenario);
    static std::shared_ptr<AsyncScenario> Play(const Provider& scenarioProvider);
    static void Stop(const std::shared_ptr<AsyncScenario>& scenario);
    // True when it paused a playing scenario or resumed a paused one.
    static bool SetPause(const std::shared_ptr<AsyncScenario>& scenario, bool state);
    static bool IsPlaying(const std::shared_ptr<AsyncScenario>& scenario);
    static bool IsPlayingOrPaused(const std::shared_ptr<AsyncScenario>& scenario);
    static bool IsComplete(const std::shared_ptr<AsyncScenario>& scenario);
    static bool IsNullOrComplete(const std::shared_ptr<AsyncScenario>& scenario);
    static bool IsPaused(const std::shared_ptr<AsyncScenario>& scenario);

protected:
    void SetState(AsyncScenarioItemState state) { _state = state; }

private:
    static Engine::Routine ProcessScenario(std::shared_ptr<AsyncScenario> self);
    void Complete(bool forced);
    ItemPtr ActiveItem() const;

    std::shared_ptr<ItemList> _scenarioItems;
    std::int32_t _activeItemIndex = 0;
    Engine::Coroutine _processScenarioInvoke;
    TimeUtils::ITimeManager* _timeManager = nullptr;
    Callback _callback;
    AsyncScenarioItemState _state = AsyncScenarioItemState::Initialized;
};

} // namespace Scenarios

// Waiting for a set of operations.
class AsyncExtensions {
public:
    AsyncExtensions() = delete;
    // Starts on `behaviour` a routine that ends on the first frame on which no operation
    // is in progress (null entries count as done); it looks once at once and then once per
    // frame. Answers the engine's handle of it.
    static Engine::Coroutine WaitOperations(Engine::MonoBehaviour& behaviour, std::vector<std::shared_ptr<IAsyncOperation>> operations);
};

} // namespace Cairn::Async
