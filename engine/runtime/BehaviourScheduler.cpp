/*
 * Drives the lifecycle calls of behaviours and the stepping of routines. A behaviour enters
 * through Add, is woken and enabled once its object is active and no build is open, waits in
 * _pendingStarts for RunStarts, and from then on is updated while enabled. Game code runs inside
 * these walks and may add, disable or destroy behaviours, so removed list entries become null
 * first and the lists are closed up later. A suspending routine records on its entry what it waits
 * for, and ResumeRoutines tests that record on later passes.
 */
#include "engine/runtime/BehaviourScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/runtime/ObjectAccess.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TimeState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Lifecycle calls run game code: an exception is logged and the frame goes on.
template <class F>
void Guarded(F&& call) {
    GuardedCall("A lifecycle call", std::forward<F>(call));
}

// The runtime whose routine is suspending; routines only run inside one.
Runtime& RoutineRuntime() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("A routine was resumed without a runtime");
    return *runtime;
}

} // namespace

BehaviourScheduler::BehaviourScheduler(const TimeState& time, std::function<double()> realtime)
    : _time(time), _realtime(std::move(realtime)) {}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

void BehaviourScheduler::Add(Behaviour& behaviour, GameObject& owner) {
    // RunStarts compares this frame with the current one to hold Start back until a later frame.
    behaviour._addedFrame = _time.frameCount;
    behaviour._listIndex = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&behaviour);
    // While a build is open nothing is woken here; WakeBuilt does it when the outermost build
    // ends.
    if (_buildDepth == 0 && owner.ActiveInHierarchy()) WakeAndEnable(behaviour);
}

void BehaviourScheduler::Unlist(Behaviour& b) {
    // The lists are compacted at the end of the frame; until then a freed entry reads null.
    if (b._listIndex >= 0 && b._listIndex < static_cast<int>(_behaviours.size()) && _behaviours[b._listIndex] == &b)
        _behaviours[b._listIndex] = nullptr;
    if (b._startQueued) {
        // The stored slot is used only if it still holds this behaviour; otherwise the whole queue
        // is searched, so that no pointer to it stays behind.
        const int slot = b._startIndex;
        if (slot >= 0 && slot < static_cast<int>(_pendingStarts.size()) && _pendingStarts[static_cast<size_t>(slot)] == &b)
            _pendingStarts[static_cast<size_t>(slot)] = nullptr;
        else
            std::replace(_pendingStarts.begin(), _pendingStarts.end(), &b, static_cast<Behaviour*>(nullptr));
    }
    _listsDirty = true;
}

void BehaviourScheduler::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    std::erase(_behaviours, nullptr);
    // Closing the gaps shifts entries, so the stored indices must follow: in [A, null, C], C moves
    // from index 2 to 1. Unlist relies on them.
    for (size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_listIndex = static_cast<int>(i);
    ClosePendingStarts();
}

void BehaviourScheduler::ClosePendingStarts() {
    std::erase(_pendingStarts, nullptr);
    for (size_t i = 0; i < _pendingStarts.size(); ++i) _pendingStarts[i]->_startIndex = static_cast<int>(i);
}

void BehaviourScheduler::Clear() {
    _behaviours.clear();
    _pendingStarts.clear();
}

// ---------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------

void BehaviourScheduler::WakeAndEnable(Behaviour& b) {
    if (b.IsMarkedForDestroy()) return;
    // Awake does not depend on _enabled: a disabled behaviour on an active object is still awoken.
    // The flag is set before the call so that a nested activation cannot run Awake twice.
    if (!b._awoken) {
        b._awoken = true;
        Guarded([&] { b.Awake(); });
    }
    // Read after Awake, which may have disabled the behaviour, deactivated its object or marked it
    // for destruction.
    GameObject* owner = b.GetGameObject();
    if (!b._enabled || b._enableCalled || !owner || !owner->ActiveInHierarchy() || b.IsMarkedForDestroy()) return;
    // Set before the call, so that disabling from within OnEnable sees an enabled behaviour and
    // sends the matching OnDisable.
    b._enableCalled = true;
    Guarded([&] { b.OnEnable(); });
    // Start is queued once in a behaviour's life. The last test covers an OnEnable that disabled
    // its own behaviour.
    if (!b._started && !b._startQueued && b._enableCalled) {
        b._startQueued = true;
        b._startIndex = static_cast<int>(_pendingStarts.size());
        _pendingStarts.push_back(&b);
    }
}

void BehaviourScheduler::Activate(GameObject& object) {
    // Components may be added by the calls; those are woken by AddComponent itself.
    const std::vector<Component*>& components = object.Components();
    const size_t count = components.size();
    // Both bounds are needed: count leaves out components added by the calls, and the live size
    // guards against components removed by them.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        // A call may deactivate the object midway; the remaining components then wait for the next
        // activation.
        if (!object.ActiveInHierarchy()) return;
        if (Behaviour* b = detail::AsBehaviour(components[i])) WakeAndEnable(*b);
    }
}

void BehaviourScheduler::Deactivate(GameObject& object) {
    const std::vector<Component*>& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (Behaviour* b = detail::AsBehaviour(components[i])) Disable(*b);
}

void BehaviourScheduler::Disable(Behaviour& b) {
    // Routines end before OnDisable runs, and even if OnEnable was never sent. SetEnabled does not
    // come through here, so merely disabling a component leaves its routines running.
    if (MonoBehaviour* mono = detail::AsMonoBehaviour(&b)) StopRoutinesOf(*mono);
    if (b._enableCalled) {
        b._enableCalled = false;
        Guarded([&] { b.OnDisable(); });
    }
}

void BehaviourScheduler::SendDestroy(Behaviour& b) {
    // OnDestroy goes only to behaviours that were awoken; clearing the flag first keeps a repeated
    // call from sending it again.
    if (!b._awoken) return;
    b._awoken = false;
    Guarded([&] { b.OnDestroy(); });
}

// Updates the flags of the whole subtree before any game code runs, and collects just the objects
// whose effective state changed, parents before children. If a root is switched off, a child that
// was already off by its own flag is not collected and gets no second OnDisable.
void BehaviourScheduler::RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
    bool active = parentActive && object._activeSelf;
    if (active != object._activeInHierarchy) {
        object._activeInHierarchy = active;
        changed.push_back(&object);
    }
    for (Transform* child : object.GetTransform()->Children()) RefreshActive(*child->GetGameObject(), active, changed);
}

void BehaviourScheduler::ApplyActivation(const std::vector<GameObject*>& changed) {
    // Callbacks may destroy or move objects of the list, so walk it through handles.
    detail::ScratchList<Ref<GameObject>> handles(_handleScratch, _handleScratchDepth);
    handles->assign(changed.begin(), changed.end());
    for (auto& handle : *handles) {
        GameObject* go = handle.Get();
        if (!go || go->IsMarkedForDestroy()) continue;
        // Tests the state as it is now, since an earlier call in this walk may have toggled the
        // object again.
        if (go->ActiveInHierarchy())
            Activate(*go);
        else
            Deactivate(*go);
    }
}

void BehaviourScheduler::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) return;
    object._activeSelf = active;
    FollowParent(object);
}

// Recomputes the subtree's active state from the present parent; an object without a parent counts
// as having an active one. During a build only the flags change and no calls are sent.
void BehaviourScheduler::FollowParent(GameObject& object) {
    Transform* parent = object.GetTransform()->Parent();
    bool parentActive = parent ? parent->GetGameObject()->ActiveInHierarchy() : true;
    detail::ScratchList<GameObject*> changed(_objectScratch, _objectScratchDepth);
    RefreshActive(object, parentActive, *changed);
    if (_buildDepth > 0) return;
    ApplyActivation(*changed);
}

void BehaviourScheduler::SetEnabled(Behaviour& b, bool enabled) {
    if (b._enabled == enabled) return;
    b._enabled = enabled;
    // On an inactive object or during a build only the flag is stored; WakeAndEnable reads it
    // later.
    if (_buildDepth > 0 || !b.GetGameObject()->ActiveInHierarchy()) return;
    if (enabled) {
        WakeAndEnable(b);
    } else if (b._enableCalled) {
        b._enableCalled = false;
        Guarded([&] { b.OnDisable(); });
    }
}

void BehaviourScheduler::EndBuild(GameObject* root) {
    if (root) _builtRoots.push_back(root);
    // Builds nest: with a depth of 2 the inner end leaves 1 and only keeps its root, and the outer
    // end reaches 0 and wakes all the roots gathered so far.
    if (--_buildDepth > 0) return;
    WakeBuilt();
}

void BehaviourScheduler::EndBuild(const std::vector<GameObject*>& roots) {
    _builtRoots.insert(_builtRoots.end(), roots.begin(), roots.end());
    if (--_buildDepth > 0) return;
    WakeBuilt();
}

void BehaviourScheduler::WakeBuilt() {
    // The calls may build and wake more; each walk borrows lists of its own.
    detail::ScratchList<Ref<GameObject>> roots(_handleScratch, _handleScratchDepth);
    roots->assign(_builtRoots.begin(), _builtRoots.end());
    // Emptied before any call runs, because a call may build more objects and add their roots to
    // this list.
    _builtRoots.clear();
    for (auto& handle : *roots) {
        GameObject* go = handle.Get();
        if (!go || !go->ActiveInHierarchy()) continue;
        detail::ScratchList<GameObject*> subtree(_objectScratch, _objectScratchDepth);
        detail::CollectHierarchy(*go, *subtree);
        detail::ScratchList<Ref<GameObject>> objects(_handleScratch, _handleScratchDepth);
        objects->assign(subtree->begin(), subtree->end());
        for (auto& object : *objects)
            if (GameObject* live = object.Get(); live && live->ActiveInHierarchy() && !live->IsMarkedForDestroy())
                Activate(*live);
    }
}

// ---------------------------------------------------------------------------
// Frame passes
// ---------------------------------------------------------------------------

void BehaviourScheduler::RunStarts() {
    // The size is read again each round, so a behaviour queued by another's Start is also visited
    // in this pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        Behaviour* b = _pendingStarts[i];
        if (!b) continue;
        // Disabled while waiting: it leaves the queue, and clearing _startQueued lets the next
        // enable queue it again.
        if (!b->_enableCalled) {
            b->_startQueued = false;
            _pendingStarts[i] = nullptr;
            continue;
        }
        // Added in this frame, so it stays queued: a behaviour added in frame 10 can start in
        // frame 11 at the earliest.
        if (b->_addedFrame >= _time.frameCount) continue;
        b->_started = true;
        b->_startQueued = false;
        _pendingStarts[i] = nullptr;
        Guarded([b] { b->Start(); });
    }
    ClosePendingStarts();
}

void BehaviourScheduler::RunUpdates(bool late) {
    // Fixed up front, so behaviours added by the calls are not visited in this pass. Behaviours
    // whose Start has not run yet are skipped as well.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_started || !b->_enableCalled) continue;
        if (late)
            Guarded([b] { b->LateUpdate(); });
        else
            Guarded([b] { b->Update(); });
    }
}

template <class F>
void BehaviourScheduler::ForEachEnabled(F&& call) {
    // Behaviours added by the calls wait for the next notification.
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_enableCalled) Guarded([&] { call(*b); });
}

void BehaviourScheduler::SendPause(bool paused) {
    ForEachEnabled([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void BehaviourScheduler::SendFocus(bool focused) {
    ForEachEnabled([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void BehaviourScheduler::SendQuit() {
    ForEachEnabled([](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------

Coroutine BehaviourScheduler::StartRoutine(MonoBehaviour& host, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* owner = host.GetGameObject();
    if (!owner || !owner->ActiveInHierarchy() || host.IsMarkedForDestroy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + (owner ? owner->Name() : std::string()) +
                        "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextRoutineId++;
    entry->host = &host;
    entry->current = routine.GetHandle();
    // The promise needs its entry before the first step, since awaiters record their wait there
    // and nested routines copy the pointer from their parent.
    entry->current.promise().entry = entry.get();
    entry->top = std::move(routine);
    RoutineEntry* raw = entry.get();
    // Listed before the first step, so that the routine can already be found and stopped from
    // within that step.
    _routines.push_back(std::move(entry));
    Coroutine handle{raw->id};
    ResumeRoutine(*raw);
    return handle;
}

void BehaviourScheduler::ResumeRoutine(RoutineEntry& entry) {
    entry.running = true;
    // Cleared before resuming, because the step itself writes the next wait when it suspends.
    entry.wait = WaitKind::None;
    entry.current.resume();
    entry.running = false;
    // A stop requested during the step could only set the flag; it takes effect here, once the
    // coroutine is no longer executing.
    if (entry.stopped) entry.done = true;
    if (entry.done) {
        // Destroys the outermost coroutine frame, and with it the nested routines that frame
        // holds.
        entry.top = Routine();
        entry.predicate = nullptr;
        entry.operation = AsyncOperation();
    }
}

void BehaviourScheduler::StopRoutine(Coroutine coroutine) {
    for (auto& entry : _routines) {
        if (entry->id != coroutine.id || entry->done) continue;
        entry->stopped = true;
        // A running coroutine must not be destroyed under its own feet, so it is only flagged and
        // goes on to its next suspension, where ResumeRoutine ends it.
        if (!entry->running) {
            entry->done = true;
            entry->top = Routine();
        }
    }
}

void BehaviourScheduler::StopRoutinesOf(const MonoBehaviour& host) {
    for (size_t i = 0; i < _routines.size(); ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.host != &host || entry.done) continue;
        entry.stopped = true;
        if (!entry.running) {
            entry.done = true;
            entry.top = Routine();
        }
    }
}

void BehaviourScheduler::StopAllRoutines() {
    // Only marks the entries; the coroutine frames go when the entries are erased, by the sweep in
    // ResumeRoutines or by ClearRoutines.
    for (auto& routine : _routines) routine->stopped = routine->done = true;
}

void BehaviourScheduler::ClearRoutines() { _routines.clear(); }

int BehaviourScheduler::RunningRoutineCount() const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(), [](auto& e) { return !e->done; }));
}

void BehaviourScheduler::ResumeRoutines(bool endOfFrame) {
    // Routines started during the pass have already taken their first step and wait for the next
    // pass. The list may grow meanwhile, but the entry reference holds because each entry has its
    // own allocation.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_routines[i];
        if (entry.done || entry.running) continue;
        bool ready = false;
        if (endOfFrame) {
            // The two kinds of pass never overlap: this one resumes end-of-frame waits only, and
            // the other one leaves them alone.
            ready = entry.wait == WaitKind::EndOfFrame && entry.readyFrame <= _time.frameCount;
        } else if (entry.wait != WaitKind::EndOfFrame && entry.readyFrame <= _time.frameCount) {
            switch (entry.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = _time.time >= entry.until; break;
            case WaitKind::RealSeconds: ready = _realtime() >= entry.until; break;
            case WaitKind::Predicate:
                // The condition is game code too; if it fails, the routine is stopped instead of
                // being asked again every frame.
                if (!GuardedCall("A routine's wait condition", [&] { ready = !entry.predicate || entry.predicate(); })) {
                    StopRoutine(Coroutine{entry.id});
                    continue;
                }
                break;
            case WaitKind::Operation: ready = !entry.operation.IsValid() || entry.operation.IsDone(); break;
            case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(entry);
    }
    // Erased only after the walk, so indices stay valid during it. An entry still executing
    // further up the call stack is kept.
    std::erase_if(_routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->done && !e->running; });
}

namespace detail {

void SuspendFor(Routine::Handle awaiting, WaitKind kind, double seconds) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    Runtime& runtime = RoutineRuntime();
    const int frame = runtime.TimeData().frameCount;
    entry->wait = kind;
    // An end-of-frame wait may be met in the same frame, while the others need a later one, even
    // for zero seconds. Waiting 0.5 scaled seconds in frame 100 at time 12.0 gives readyFrame 101
    // and until 12.5, and both must be reached.
    entry->readyFrame = kind == WaitKind::EndOfFrame ? frame : frame + 1;
    if (kind == WaitKind::ScaledSeconds) entry->until = runtime.TimeData().time + seconds;
    if (kind == WaitKind::RealSeconds) entry->until = runtime.Realtime() + seconds;
}

void SuspendUntil(Routine::Handle awaiting, std::function<bool()> predicate) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::Predicate;
    // The condition is first tested in the next frame, even if it already holds now.
    entry->readyFrame = RoutineRuntime().TimeData().frameCount + 1;
    entry->predicate = std::move(predicate);
}

void SuspendOn(Routine::Handle awaiting, AsyncOperation operation) {
    RoutineEntry* entry = awaiting.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::Operation;
    // An operation that completes later in this frame still resumes the routine no sooner than the
    // next one.
    entry->readyFrame = RoutineRuntime().TimeData().frameCount + 1;
    entry->operation = std::move(operation);
}

} // namespace detail

} // namespace Engine
