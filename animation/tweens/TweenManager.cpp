#include "animation/tweens/TweenManager.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <typeinfo>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/RotationActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Repeat.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/TweenExceptions.h"
#include "animation/tweens/Union.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"

namespace Tween {

namespace {
// Nodes come in blocks so entries made together lie together in memory.
constexpr std::size_t kNodesPerBlock = 256;

// The walk fetches into the cache, this many targets ahead, a target's entry, then its
// tween entries, then the objects their steps read: the step of one target then seldom
// waits for memory. Each stage reads only what the one before fetched.
constexpr std::size_t kFetchEntryAhead = 6;
constexpr std::size_t kFetchTweensAhead = 4;
constexpr std::size_t kFetchObjectsAhead = 2;

void Fetch(const void* address) { __builtin_prefetch(address, 1, 3); }

// An address moved by some bytes, as a number: it may point outside any object.
const void* Offset(const void* address, std::ptrdiff_t bytes) {
    return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(address) + static_cast<std::uintptr_t>(bytes));
}

void LogUnknownTweenError(const Engine::Object* context) {
    Engine::Debug::LogError("A tween threw an error that is not an exception", context);
}

// A step reads one cache line of each tween entry and two of a target entry.
static_assert(sizeof(detail::TweenEntry) <= 64);
static_assert(sizeof(detail::TargetEntry) <= 128);

// Whether a tween of exactly this type steps through TweenInterval's own Step and StepDone
// (none of these classes overrides them; a subclass might, so only exact types count).
bool StepsAsInterval(const std::type_info& type) {
    return type == typeid(Sequence) || type == typeid(EaseCurve) || type == typeid(Delay) || type == typeid(ScaleTo) ||
           type == typeid(ScaleBy) || type == typeid(ColorTo) || type == typeid(ColorBy) || type == typeid(OpacityTo) ||
           type == typeid(PositionTo) || type == typeid(PositionBy) || type == typeid(RotationTo) ||
           type == typeid(RotationBy) || type == typeid(Union) || type == typeid(Repeat);
}

// What the Update of a tween of exactly this type comes down to.
detail::ShowKind ShowOf(const std::type_info& type) {
    if (type == typeid(Sequence)) return detail::ShowKind::Sequence;
    if (type == typeid(EaseCurve)) return detail::ShowKind::Curve;
    if (type == typeid(Delay)) return detail::ShowKind::Nothing;
    return detail::ShowKind::Virtual;
}
} // namespace

// Counts nested manager operations; the outermost one settles the retired nodes on exit.
struct TweenManager::OperationScope {
    explicit OperationScope(TweenManager& manager) : _manager(manager) { ++_manager._depth; }
    ~OperationScope() {
        if (--_manager._depth == 0) _manager.Settle();
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    TweenManager& _manager;
};

ITarget::~ITarget() {
    if (_tweenEntry) _tweenEntry->Manager->ForgetTarget(this);
}

TweenManager& TweenManager::Instance() { return Engine::ServiceState<TweenManager>(); }

TweenManager::TweenManager() = default;

// A target that outlives its manager (the runtime ended first) is let go of here.
TweenManager::~TweenManager() {
    for (detail::TargetEntry* entry : _targets)
        if (entry && entry->Target) entry->Target->_tweenEntry = nullptr;
}

// --- adding ---

void TweenManager::AddTween(ITarget* target, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    if (!target) throw ArgumentNullException("target");
    if (!tween) throw ArgumentNullException("tween");
    // The game's root steps the manager from the first tween of the run on.
    Game::SetTweenStep([] { TweenManager::Instance().Update(); });
    OperationScope scope(*this);

    detail::TargetEntry* entry = target->_tweenEntry;
    if (!entry) entry = NewTargetEntry(target);
    if (timeMode == TimeMode::Default) timeMode = IgnoreTimeScaleByDefault ? TimeMode::UnscaledTime : TimeMode::ScaledTime;

    BaseTween* raw = tween.get();
    detail::TweenEntry* tweenEntry = NewTweenEntry(std::move(tween), timeMode);
    entry->Tweens.Add(tweenEntry);
    try {
        raw->Start(target);
    } catch (...) {
        // A tween that cannot start must not be stepped from half a start on later frames.
        if (!tweenEntry->Removed) {
            int index = IndexOfTweenEntry(*entry, tweenEntry);
            try {
                if (index >= 0) RemoveTween(*entry, index);
            } catch (const std::exception& stopError) {
                Engine::Debug::LogException(stopError, entry->Life.Get());
            } catch (...) {
                LogUnknownTweenError(entry->Life.Get());
            }
        }
        throw;
    }
}

detail::TargetEntry* TweenManager::NewTargetEntry(ITarget* target) {
    if (_freeTargets.empty()) {
        _targetStore.push_back(std::make_unique<detail::TargetEntry[]>(kNodesPerBlock));
        for (std::size_t i = kNodesPerBlock; i-- > 0;) _freeTargets.push_back(&_targetStore.back()[i]);
    }
    detail::TargetEntry* entry = _freeTargets.back();
    _freeTargets.pop_back();
    entry->Target = target;
    entry->Manager = this;
    entry->Removed = false;
    entry->HintsKnown = false;
    if (auto* object = dynamic_cast<Engine::Object*>(target)) {
        entry->Life.Reset(object);
        entry->HasLife = true;
    } else {
        entry->Life.Reset();
        entry->HasLife = false;
    }
    entry->Index = static_cast<int>(_targets.size());
    _targets.push_back(entry);
    ++_liveTargets;
    target->_tweenEntry = entry;
    return entry;
}

detail::TweenEntry* TweenManager::NewTweenEntry(std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    if (_freeTweens.empty()) {
        _tweenStore.push_back(std::make_unique<detail::TweenEntry[]>(kNodesPerBlock));
        for (std::size_t i = kNodesPerBlock; i-- > 0;) _freeTweens.push_back(&_tweenStore.back()[i]);
    }
    detail::TweenEntry* entry = _freeTweens.back();
    _freeTweens.pop_back();
    entry->Tween = std::move(tween);
    entry->TimeMode = timeMode;
    entry->Removed = false;
    entry->Plan = detail::StepPlan::Unknown;
    entry->Interval = nullptr;
    entry->Child = nullptr;
    entry->LeafHint = nullptr;
    return entry;
}

// --- searching ---

int TweenManager::IndexOfTweenEntry(const detail::TargetEntry& entry, int tweenTag) {
    for (int i = 0; i < entry.Tweens.Count(); ++i)
        if (entry.Tweens[i]->Tween->Tag == tweenTag) return i;
    return -1;
}

int TweenManager::IndexOfTweenEntry(const detail::TargetEntry& entry, const BaseTween* tween) {
    for (int i = 0; i < entry.Tweens.Count(); ++i)
        if (entry.Tweens[i]->Tween.get() == tween) return i;
    return -1;
}

int TweenManager::IndexOfTweenEntry(const detail::TargetEntry& entry, const detail::TweenEntry* tweenEntry) {
    for (int i = 0; i < entry.Tweens.Count(); ++i)
        if (entry.Tweens[i] == tweenEntry) return i;
    return -1;
}

// --- removing ---

void TweenManager::RemoveTween(ITarget* target, const BaseTween* tween) {
    if (!target || !target->_tweenEntry) return;
    OperationScope scope(*this);
    detail::TargetEntry& entry = *target->_tweenEntry;
    int index = IndexOfTweenEntry(entry, tween);
    if (index >= 0) RemoveTween(entry, index);
}

void TweenManager::RemoveTween(ITarget* target, int tweenTag) {
    if (!target || !target->_tweenEntry) return;
    OperationScope scope(*this);
    detail::TargetEntry& entry = *target->_tweenEntry;
    int index = IndexOfTweenEntry(entry, tweenTag);
    if (index >= 0) RemoveTween(entry, index);
}

void TweenManager::RemoveTarget(ITarget* target) {
    if (!target || !target->_tweenEntry) return;
    OperationScope scope(*this);
    RemoveTargetEntry(*target->_tweenEntry);
}

void TweenManager::RemoveTween(detail::TargetEntry& entry, int tweenIdx) {
    detail::TweenEntry* tweenEntry = entry.Tweens[tweenIdx];
    tweenEntry->Removed = true;
    entry.Tweens.RemoveAt(tweenIdx);
    if (entry.Tweens.Count() == 0) DetachTargetEntry(entry);
    // The retired node keeps the tween alive until the outermost operation ends, so a tween
    // that stops itself from inside its own step is never freed under its feet.
    _retiredTweens.push_back(tweenEntry);
    tweenEntry->Tween->Stop();
}

void TweenManager::RemoveTargetEntry(detail::TargetEntry& entry) {
    if (entry.Removed) return;
    DetachTargetEntry(entry);
    // The entry can no longer be found, so Stop handlers that add tweens to the same target
    // make a fresh entry instead of joining the list being emptied.
    MutableList<detail::TweenEntry*, 4>& tweens = entry.Tweens;
    for (int i = 0; i < tweens.Count(); ++i) {
        tweens[i]->Removed = true;
        _retiredTweens.push_back(tweens[i]);
    }
    std::exception_ptr firstError;
    for (int i = 0; i < tweens.Count(); ++i) {
        try {
            tweens[i]->Tween->Stop();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    }
    // Also ends a walk over this list that is still running further up the stack.
    tweens.Clear();
    if (firstError) std::rethrow_exception(firstError);
}

void TweenManager::DetachTargetEntry(detail::TargetEntry& entry) {
    entry.Removed = true;
    _targets[static_cast<std::size_t>(entry.Index)] = nullptr;
    entry.Index = -1;
    ++_holes;
    --_liveTargets;
    entry.Target->_tweenEntry = nullptr;
    _retiredTargets.push_back(&entry);
}

void TweenManager::ForgetTarget(ITarget* target) noexcept {
    try {
        RemoveTarget(target);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    } catch (...) {
        LogUnknownTweenError(nullptr);
    }
}

// --- stepping ---

void TweenManager::Update() {
    if (_liveTargets == 0 || _walking) return;
    OperationScope scope(*this);
    const float scaledDelta = Engine::Time::DeltaTime();
    const float unscaledDelta = Engine::Time::UnscaledDeltaTime();

    {
        // Scoped, so that nothing escaping a step could leave the manager believing it walks.
        struct WalkFlag {
            bool& flag;
            explicit WalkFlag(bool& f) : flag(f) { flag = true; }
            ~WalkFlag() { flag = false; }
        } walking(_walking);
        // Indexed, and the size read on every turn: entries appended during the walk are
        // reached, and removals only leave holes.
        for (std::size_t i = 0; i < _targets.size(); ++i) {
            const std::size_t count = _targets.size();
            if (i + kFetchEntryAhead < count) {
                if (const detail::TargetEntry* ahead = _targets[i + kFetchEntryAhead]) {
                    Fetch(ahead);
                    Fetch(Offset(ahead, 64));
                }
            }
            // Written out here: a function that only fetches could be dropped as doing nothing.
            if (i + kFetchTweensAhead < count) {
                if (const detail::TargetEntry* ahead = _targets[i + kFetchTweensAhead]) {
                    const MutableList<detail::TweenEntry*, 4>& tweens = ahead->Tweens;
                    for (int t = 0; t < tweens.Count(); ++t) Fetch(tweens[t]);
                    // A target component's own fields lie around its target interface.
                    Fetch(Offset(ahead->Target, -32));
                    Fetch(Offset(ahead->Target, 31));
                    if (ahead->LifeHint) Fetch(ahead->LifeHint);
                    if (ahead->TransformHint) {
                        Fetch(ahead->TransformHint);
                        Fetch(Offset(ahead->TransformHint, 63));
                    }
                }
            }
            if (i + kFetchObjectsAhead < count) {
                if (const detail::TargetEntry* ahead = _targets[i + kFetchObjectsAhead]) {
                    const MutableList<detail::TweenEntry*, 4>& tweens = ahead->Tweens;
                    for (int t = 0; t < tweens.Count(); ++t) {
                        const detail::TweenEntry* tween = tweens[t];
                        // The fields a step reads lie in the first 64 bytes of most tweens.
                        const void* stepped = tween->Interval ? static_cast<const void*>(tween->Interval) : tween->Tween.get();
                        Fetch(stepped);
                        Fetch(Offset(stepped, 63));
                        if (const void* leaf = tween->LeafHint) {
                            Fetch(leaf);
                            Fetch(Offset(leaf, 63));
                        }
                    }
                }
            }
            detail::TargetEntry* entry = _targets[i];
            if (entry) StepTarget(*entry, scaledDelta, unscaledDelta);
        }
    }
    // A few holes cost less to walk past than to close every frame a tween ends.
    if (_holes > 0 && _holes * 8 >= static_cast<int>(_targets.size())) CompactTargets();
}

void TweenManager::StepTarget(detail::TargetEntry& entry, float scaledDelta, float unscaledDelta) {
    if (!entry.Alive()) {
        try {
            RemoveTargetEntry(entry);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        } catch (...) {
            LogUnknownTweenError(nullptr);
        }
        return;
    }
    if (!entry.HintsKnown) FindTargetHints(entry);
    // A target freed during one of its own steps takes its entry out on the way (ITarget's
    // destructor), which empties this list and so ends the walk.
    MutableList<detail::TweenEntry*, 4>& tweens = entry.Tweens;
    tweens.BeginEnum();
    detail::TweenEntry* tweenEntry = nullptr;
    while (tweens.NextItem(tweenEntry)) {
        if (tweenEntry->Removed) continue;
        try {
            const float dt = tweenEntry->TimeMode == TimeMode::UnscaledTime ? unscaledDelta : scaledDelta;
            if (tweenEntry->Plan == detail::StepPlan::Unknown) PlanStep(*tweenEntry);
            const bool done = tweenEntry->Plan == detail::StepPlan::Virtual ? tweenEntry->Tween->StepDone(dt) : StepKnown(*tweenEntry, dt);
            if (done && !tweenEntry->Removed) {
                int index = tweens.CurrentIndex();
                if (index < 0 || index >= tweens.Count() || tweens[index] != tweenEntry)
                    index = IndexOfTweenEntry(entry, tweenEntry);
                RemoveTween(entry, index);
            }
        } catch (const std::exception& error) {
            DropFailedTween(entry, tweenEntry);
            Engine::Debug::LogException(error, entry.Life.Get());
            break;
        } catch (...) {
            DropFailedTween(entry, tweenEntry);
            LogUnknownTweenError(entry.Life.Get());
            break;
        }
    }
    tweens.EndEnum();
}

void TweenManager::FindTargetHints(detail::TargetEntry& entry) {
    entry.LifeHint = nullptr;
    entry.TransformHint = nullptr;
    if (Engine::Object* object = entry.Life.Get()) {
        entry.LifeHint = object->LifeToken().get();
        if (auto* component = dynamic_cast<Engine::Component*>(object)) {
            if (Engine::Transform* transform = component->GetTransform()) {
                // A transform's local placement and dirty flag sit from about its 100th byte.
                entry.TransformHint = Offset(transform, 96);
            }
        }
    }
    entry.HintsKnown = true;
}

void TweenManager::PlanStep(detail::TweenEntry& entry) {
    BaseTween* tween = entry.Tween.get();
    entry.Plan = detail::StepPlan::Virtual;
    TweenInterval* interval = nullptr;
    if (typeid(*tween) == typeid(RepeatForever)) {
        interval = static_cast<RepeatForever*>(tween)->_tween.get();
        if (!StepsAsInterval(typeid(*interval))) return;
        entry.Plan = detail::StepPlan::Forever;
    } else {
        if (!StepsAsInterval(typeid(*tween))) return;
        // Every type StepsAsInterval accepts is an interval.
        interval = static_cast<TweenInterval*>(tween);
        entry.Plan = detail::StepPlan::Interval;
    }
    entry.Interval = interval;
    entry.IntervalShow = ShowOf(typeid(*interval));
    entry.Child = nullptr;
    entry.LeafHint = nullptr;
    if (entry.IntervalShow == detail::ShowKind::Curve) {
        RememberCurve(entry, interval);
        entry.LeafHint = entry.EaseInner;
    }
}

// The inner tween and the curve of an EaseCurve, neither of which changes after it is made.
void TweenManager::RememberCurve(detail::TweenEntry& entry, TweenFiniteTime* ease) {
    // Only reached for an exact EaseCurve.
    const auto* curve = static_cast<const EaseCurve*>(ease);
    entry.EaseInner = curve->_tween.get();
    entry.EaseCurve = curve->_curve.get();
}

// A sequence child's Update(f) when the child differs from the one last seen.
void TweenManager::ShowNewChild(detail::TweenEntry& entry, TweenFiniteTime* child, float f) {
    entry.Child = child;
    entry.ChildShow = ShowOf(typeid(*child));
    // A sequence inside a sequence goes through its own Update.
    if (entry.ChildShow == detail::ShowKind::Sequence) entry.ChildShow = detail::ShowKind::Virtual;
    if (entry.ChildShow == detail::ShowKind::Curve) RememberCurve(entry, child);
    entry.LeafHint = entry.ChildShow == detail::ShowKind::Curve     ? static_cast<const void*>(entry.EaseInner)
                     : entry.ChildShow == detail::ShowKind::Nothing ? nullptr
                                                                    : child;
    ShowChild(entry, child, f);
}

inline void TweenManager::ShowChild(detail::TweenEntry& entry, TweenFiniteTime* child, float f) {
    switch (entry.ChildShow) {
    case detail::ShowKind::Curve:
        entry.EaseInner->Update(entry.EaseCurve->Evaluate(f));
        return;
    case detail::ShowKind::Nothing:
        return;
    default:
        child->Update(f);
        return;
    }
}

// The StepDone of a tween of a known kind, with every Update on the way reached straight.
inline bool TweenManager::StepKnown(detail::TweenEntry& entry, float dt) {
    TweenInterval* interval = entry.Interval;
    const float f = interval->Advance(dt);
    // The interval's Update(f).
    switch (entry.IntervalShow) {
    case detail::ShowKind::Sequence: {
        auto* sequence = static_cast<Sequence*>(interval);
        float childF;
        TweenFiniteTime* child = sequence->HeldChild(f, childF);
        if (!child)
            sequence->Pass(f);
        else if (child == entry.Child)
            ShowChild(entry, child, childF);
        else
            ShowNewChild(entry, child, childF);
        break;
    }
    case detail::ShowKind::Curve:
        entry.EaseInner->Update(entry.EaseCurve->Evaluate(f));
        break;
    case detail::ShowKind::Nothing:
        break;
    default:
        interval->Update(f);
        break;
    }
    // TweenInterval::StepDone ends here.
    const bool ended = interval->_duration <= interval->_elapsed;
    if (entry.Plan == detail::StepPlan::Interval) return ended;
    // RepeatForever::StepDone, its two tests swapped (both only read) so that the repeat
    // itself is read only when a round ends.
    if (ended) {
        auto* forever = static_cast<RepeatForever*>(entry.Tween.get());
        if (forever->_target) forever->NextRound();
    }
    return false;
}

void TweenManager::DropFailedTween(detail::TargetEntry& entry, detail::TweenEntry* tweenEntry) {
    if (tweenEntry->Removed) return;
    int index = entry.Tweens.CurrentIndex();
    if (index < 0 || index >= entry.Tweens.Count() || entry.Tweens[index] != tweenEntry)
        index = IndexOfTweenEntry(entry, tweenEntry);
    if (index < 0) return;
    try {
        RemoveTween(entry, index);
    } catch (const std::exception& stopError) {
        Engine::Debug::LogException(stopError, entry.Life.Get());
    } catch (...) {
        LogUnknownTweenError(entry.Life.Get());
    }
}

// --- recycling ---

void TweenManager::Settle() {
    ++_depth;
    // Releasing a tween may run its destructor, which may call back into the manager.
    while (!_retiredTweens.empty() || !_retiredTargets.empty()) {
        while (!_retiredTweens.empty()) {
            detail::TweenEntry* entry = _retiredTweens.back();
            _retiredTweens.pop_back();
            std::shared_ptr<BaseTween> released = std::move(entry->Tween);
            entry->Tween.reset();
            _freeTweens.push_back(entry);
            released.reset();
        }
        while (!_retiredTargets.empty()) {
            detail::TargetEntry* entry = _retiredTargets.back();
            _retiredTargets.pop_back();
            entry->Tweens.Clear();
            entry->Target = nullptr;
            entry->Life.Reset();
            entry->HasLife = false;
            _freeTargets.push_back(entry);
        }
    }
    // Between frames holes are few; compact once they make up half the list.
    if (!_walking && _holes > 0 && _holes * 2 >= static_cast<int>(_targets.size())) CompactTargets();
    --_depth;
}

void TweenManager::CompactTargets() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        detail::TargetEntry* entry = _targets[i];
        if (!entry) continue;
        entry->Index = static_cast<int>(kept);
        _targets[kept++] = entry;
    }
    _targets.resize(kept);
    _holes = 0;
}

} // namespace Tween
