/*
 * Plays a list of items one after another from a routine on the foundation object. Play starts
 * ProcessScenario, which plays the item at _activeItemIndex, looks once per frame until that item
 * is complete and then moves on. _state links the routine to its callers: SetPause and Stop change
 * it, and the routine reads it between items. The routine's natural end and Stop both go through
 * Complete, which calls the callback. The static helpers put null checks around the same members,
 * and WaitOperations polls a set of operations frame by frame in a similar way.
 */
#include "animation/scenarios/AsyncScenario.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn::Async {

namespace Scenarios {

// --- hosting -----------------------------------------------------------------------------------

Engine::Coroutine ScenarioRoutines::Start(Engine::Routine routine) {
    // The empty handle is how Play learns that it must finish by itself.
    if (!Engine::Runtime::Instance()) return {};
    CairnFoundation* foundation = CairnFoundation::Instance();
    return foundation ? foundation->StartCoroutine(std::move(routine)) : Engine::Coroutine{};
}

void ScenarioRoutines::Stop(Engine::Coroutine routine) {
    if (!routine || !Engine::Runtime::Instance()) return;
    if (FoundationBase* foundation = FoundationBase::Instance()) foundation->StopCoroutine(routine);
}

// --- scenario ----------------------------------------------------------------------------------

AsyncScenario::AsyncScenario() : _scenarioItems(std::make_shared<ItemList>()) {}

AsyncScenario::AsyncScenario(std::initializer_list<ItemPtr> scenarioItems) : _scenarioItems(std::make_shared<ItemList>(scenarioItems)) {}

AsyncScenario::AsyncScenario(const ItemList& scenarioItems) : _scenarioItems(std::make_shared<ItemList>(scenarioItems)) {}

AsyncScenario::AsyncScenario(std::shared_ptr<ItemList> scenarioItems, Callback callback)
    : _scenarioItems(scenarioItems ? std::move(scenarioItems) : std::make_shared<ItemList>()), _callback(std::move(callback)) {}

// Null for an empty list, or when a shared list has shrunk below the index. The entry itself may
// be null too, so callers test the result.
AsyncScenario::ItemPtr AsyncScenario::ActiveItem() const {
    if (_activeItemIndex < 0 || static_cast<std::size_t>(_activeItemIndex) >= _scenarioItems->size()) return nullptr;
    return (*_scenarioItems)[static_cast<std::size_t>(_activeItemIndex)];
}

void AsyncScenario::Play() {
    if (_state != AsyncScenarioItemState::Initialized) return;
    // Set before Start, because the routine's first step runs inside Start and may already
    // complete, pause or stop the scenario.
    _state = AsyncScenarioItemState::Playing;
    // shared_from_this needs a shared_ptr owner; on a scenario held any other way it throws
    // std::bad_weak_ptr.
    const Engine::Coroutine routine = ScenarioRoutines::Start(ProcessScenario(shared_from_this()));
    if (!routine) {
        // Nothing can run it (the app is closing): it ends now rather than never.
        Stop();
        return;
    }
    // A routine that already finished inside Start has nothing left to stop.
    if (_state != AsyncScenarioItemState::Complete) _processScenarioInvoke = routine;
}

// `self` is taken by value, so the suspended routine itself keeps the scenario alive.
Engine::Routine AsyncScenario::ProcessScenario(std::shared_ptr<AsyncScenario> self) {
    self->_activeItemIndex = 0;
    for (;;) {
        // The size is read again each round, so items appended to a shared list during play are
        // played as well.
        if (static_cast<std::size_t>(self->_activeItemIndex) >= self->_scenarioItems->size()) break;
        // A copy: the item stays alive while it is waited for, whatever happens to the list.
        const ItemPtr item = (*self->_scenarioItems)[static_cast<std::size_t>(self->_activeItemIndex)];
        // A null entry is skipped without costing a frame.
        if (item) {
            item->Play();
            // Only the item's own Play can have paused the scenario by this point. The pause is
            // repeated for an item that was not yet ready to take it during that call.
            if (self->_state == AsyncScenarioItemState::Paused) item->SetPause(true);
            while (!item->IsComplete()) co_await Engine::NextFrame();
        }
        while (self->_state == AsyncScenarioItemState::Paused) co_await Engine::NextFrame();
        // Reached when Stop was called during the first step, before Play had a handle to store.
        // Stop has already called the callback, so the routine leaves without completing again.
        if (self->_state == AsyncScenarioItemState::Complete) co_return;
        ++self->_activeItemIndex;
    }
    self->_activeItemIndex = 0;
    // Dropped before the callback runs, so no handle to the ending routine is left behind.
    self->_processScenarioInvoke = {};
    self->Complete(false);
}

void AsyncScenario::Complete(bool forced) {
    // Set before the callback, so a Stop called from inside it returns at once.
    _state = AsyncScenarioItemState::Complete;
    if (_callback) _callback(forced);
}

void AsyncScenario::SetPause(bool state) {
    // Other states ignore the call: a pause before Play is not remembered, and a second pause does
    // not reach the item again.
    if (state && _state == AsyncScenarioItemState::Playing) {
        _state = AsyncScenarioItemState::Paused;
        if (ItemPtr item = ActiveItem()) item->SetPause(true);
    } else if (!state && _state == AsyncScenarioItemState::Paused) {
        _state = AsyncScenarioItemState::Playing;
        if (ItemPtr item = ActiveItem()) item->SetPause(false);
    }
}

void AsyncScenario::Stop() {
    if (_state == AsyncScenarioItemState::Complete) return;
    // A copy of the list: an item's Stop may change it.
    const ItemList items = *_scenarioItems;
    // Items that have not been played yet are stopped as well, not just the active one.
    for (const ItemPtr& item : items)
        if (item && !item->IsComplete()) item->Stop();
    // Empty before Play and during the routine's first step; in the latter case the routine ends
    // itself once it sees Complete.
    if (_processScenarioInvoke) {
        ScenarioRoutines::Stop(_processScenarioInvoke);
        _processScenarioInvoke = {};
    }
    Complete(true);
}

void AsyncScenario::SetTimeManager(TimeUtils::ITimeManager* timeManager) {
    // A plain pointer that is not owned, so the manager must outlive its use here.
    _timeManager = timeManager;
    // dynamic_cast turns a null entry into null, so empty slots are passed over together with
    // items that do not depend on time.
    for (const ItemPtr& item : *_scenarioItems)
        if (auto* dependent = dynamic_cast<TimeUtils::ITimeDependent*>(item.get())) dependent->SetTimeManager(timeManager);
}

// --- statics -----------------------------------------------------------------------------------

std::shared_ptr<AsyncScenario> AsyncScenario::Play(const std::shared_ptr<AsyncScenario>& previous, const Provider& provider) {
    // Stopped before the provider runs, so the old scenario's callback (forced true) comes before
    // the new scenario is built.
    if (previous) previous->Stop();
    return Play(provider);
}

// Gives back the same pointer even when nothing started, as with a scenario that was already
// played.
std::shared_ptr<AsyncScenario> AsyncScenario::Play(const std::shared_ptr<AsyncScenario>& scenario) {
    if (scenario) scenario->Play();
    return scenario;
}

std::shared_ptr<AsyncScenario> AsyncScenario::Play(const Provider& scenarioProvider) {
    // An empty provider and one that returns null both lead to a null result.
    std::shared_ptr<AsyncScenario> scenario = scenarioProvider ? scenarioProvider() : nullptr;
    if (scenario) scenario->Play();
    return scenario;
}

void AsyncScenario::Stop(const std::shared_ptr<AsyncScenario>& scenario) {
    if (scenario) scenario->Stop();
}

bool AsyncScenario::SetPause(const std::shared_ptr<AsyncScenario>& scenario, bool state) {
    if (!scenario) return false;
    // The two tests let through just the changes that the member SetPause acts on; pausing a
    // scenario that is still Initialized answers false.
    const AsyncScenarioItemState before = scenario->_state;
    if (state && before != AsyncScenarioItemState::Playing) return false;
    if (!state && before != AsyncScenarioItemState::Paused) return false;
    scenario->SetPause(state);
    return true;
}

bool AsyncScenario::IsPlaying(const std::shared_ptr<AsyncScenario>& scenario) {
    return scenario && scenario->_state == AsyncScenarioItemState::Playing;
}
bool AsyncScenario::IsPlayingOrPaused(const std::shared_ptr<AsyncScenario>& scenario) {
    return scenario && (scenario->_state == AsyncScenarioItemState::Playing || scenario->_state == AsyncScenarioItemState::Paused);
}
bool AsyncScenario::IsComplete(const std::shared_ptr<AsyncScenario>& scenario) {
    return scenario && scenario->_state == AsyncScenarioItemState::Complete;
}
// Null counts as finished here, while IsComplete answers false for null.
bool AsyncScenario::IsNullOrComplete(const std::shared_ptr<AsyncScenario>& scenario) {
    return !scenario || scenario->_state == AsyncScenarioItemState::Complete;
}
bool AsyncScenario::IsPaused(const std::shared_ptr<AsyncScenario>& scenario) {
    return scenario && scenario->_state == AsyncScenarioItemState::Paused;
}

} // namespace Scenarios

// --- waiting for operations ---------------------------------------------------------------------

namespace {
// The vector is taken by value: the routine outlives the call that started it and needs its own
// list.
Engine::Routine WaitAll(std::vector<std::shared_ptr<IAsyncOperation>> operations) {
    for (;;) {
        bool busy = false;
        for (const auto& operation : operations)
            if (operation && !operation->IsComplete()) busy = true;
        // Tested before the first wait, so an empty or finished set ends without using a frame.
        if (!busy) co_return;
        co_await Engine::NextFrame();
    }
}
} // namespace

Engine::Coroutine AsyncExtensions::WaitOperations(Engine::MonoBehaviour& behaviour, std::vector<std::shared_ptr<IAsyncOperation>> operations) {
    return behaviour.StartCoroutine(WaitAll(std::move(operations)));
}

} // namespace Cairn::Async
