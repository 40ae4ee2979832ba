// The behaviours of one runtime and the routines they host: the lists the frame walks, waking
// and enabling as objects activate, the Start, Update and LateUpdate passes, the platform's
// pause, focus and quit calls, and the routines with what each waits for. The runtime owns one
// and drives it in its frame order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/HierarchyWalk.h"

namespace Engine {

class Behaviour;
class GameObject;
class MonoBehaviour;
struct TimeState;

// A started routine's bookkeeping; owned by the scheduler, reached by the routine's promise.
struct RoutineEntry {
    int id = 0;
    MonoBehaviour* host = nullptr;
    Routine top;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int readyFrame = 0;
    std::function<bool()> predicate;
    AsyncOperation operation;
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Runs the behaviours' lifecycle calls and the routines. Main thread only.
class BehaviourScheduler {
public:
    // `time` is the runtime's clock; `realtime` answers its real-time seconds.
    BehaviourScheduler(const TimeState& time, std::function<double()> realtime);
    BehaviourScheduler(const BehaviourScheduler&) = delete;
    BehaviourScheduler& operator=(const BehaviourScheduler&) = delete;

    // --- lists ---
    // Lists a behaviour just attached to `owner`; it wakes at once unless a hierarchy is
    // being built or the owner is inactive.
    void Add(Behaviour& behaviour, GameObject& owner);
    // Takes a behaviour off the lists; its places read null until CompactLists closes them.
    void Unlist(Behaviour& behaviour);
    // Closes the gaps freed behaviours left (end of frame).
    void CompactLists();
    // Forgets every behaviour (quit, after every object was freed).
    void Clear();

    // --- activation ---
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    // Brings the active state of `object`'s hierarchy in line with its new parent.
    void FollowParent(GameObject& object);
    // While a template or scene is built, waking waits until the outermost build ends;
    // then every hierarchy built (the roots passed to EndBuild) wakes, parents first.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild(GameObject* root);
    void EndBuild(const std::vector<GameObject*>& roots);
    // Leaves a build that failed without waking what it made.
    void AbandonBuild() { --_buildDepth; }

    // --- the end of a behaviour (the object registry frees it after these) ---
    // Stops its routines and sends OnDisable if it was enabled.
    void Disable(Behaviour& behaviour);
    // Sends OnDestroy if Awake ran.
    void SendDestroy(Behaviour& behaviour);

    // --- frame passes ---
    // Start for behaviours added on an earlier frame that are active and enabled.
    void RunStarts();
    void RunUpdates(bool late);
    // The platform's calls, to every active and enabled behaviour.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    // --- routines ---
    // Runs `routine` on `host` up to its first wait. An invalid routine gives an empty handle;
    // so does a host that is inactive or being destroyed, with an error line.
    Coroutine StartRoutine(MonoBehaviour& host, Routine routine);
    // A routine stopped while it runs ends when it next suspends.
    void StopRoutine(Coroutine coroutine);
    void StopRoutinesOf(const MonoBehaviour& host);
    // Marks every routine stopped (quit); ClearRoutines then frees them.
    void StopAllRoutines();
    void ClearRoutines();
    int RunningRoutineCount() const;
    // Resumes the routines that are due: those waiting for the end of the frame when
    // `endOfFrame`, otherwise the others. A wait condition that throws is logged and stops
    // its routine.
    void ResumeRoutines(bool endOfFrame);

private:
    void WakeAndEnable(Behaviour& behaviour);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
    void ApplyActivation(const std::vector<GameObject*>& changed);
    void WakeBuilt();
    void ClosePendingStarts();
    void ResumeRoutine(RoutineEntry& entry);
    template <class F>
    void ForEachEnabled(F&& call);

    const TimeState& _time;
    std::function<double()> _realtime;

    std::vector<Behaviour*> _behaviours;
    std::vector<Behaviour*> _pendingStarts;
    bool _listsDirty = false;
    int _buildDepth = 0;
    std::vector<GameObject*> _builtRoots;
    // Scratch lists of hierarchy walks, one per nesting level.
    detail::ScratchList<GameObject*>::Stack _objectScratch;
    detail::ScratchList<Ref<GameObject>>::Stack _handleScratch;
    std::size_t _objectScratchDepth = 0;
    std::size_t _handleScratchDepth = 0;

    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    int _nextRoutineId = 1;
};

} // namespace Engine
