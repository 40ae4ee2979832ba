// The one object that steps every running tween of every target once per frame. Adding a tween
// registers Update as the game root's tween step (Game::SetTweenStep), which the root runs once
// per frame; nothing else steps tweens. Targets and tweens
// may be added and removed from inside a tween's step: the walks survive it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "animation/targets/ITarget.h"
#include "animation/tweens/BaseTween.h"
#include "animation/tweens/MutableList.h"
#include "animation/tweens/TimeMode.h"
#include "engine/core/Object.h"

namespace Engine {
namespace detail {
template <class T>
struct ServiceSlot;
} // namespace detail
class AnimationCurve;
} // namespace Engine

namespace Tween {

class TweenFiniteTime;
class TweenInterval;

namespace detail {

// How the manager steps a tween, settled on its first step from the tween's exact type.
enum class StepPlan : std::uint8_t {
    Unknown,
    // Through the tween's own StepDone.
    Virtual,
    // An interval of a known kind: its clock is advanced here and its Update is reached
    // through ShowKind.
    Interval,
    // A RepeatForever around an interval of a known kind: the same, and a new round when
    // the inner interval is done.
    Forever,
};

// What the Update of a known interval comes down to.
enum class ShowKind : std::uint8_t {
    // Its own (virtual) Update.
    Virtual,
    // A sequence: the child that holds the progress, or the sequence's full pass.
    Sequence,
    // An EaseCurve: the inner tween's Update with the curve's value.
    Curve,
    // A Delay: nothing.
    Nothing,
};

// One running tween of a target, with what its steps read kept beside it: a step of a
// common tween then goes straight to the objects that change, past the wrappers. One cache
// line.
struct alignas(64) TweenEntry {
    std::shared_ptr<BaseTween> Tween;
    // Never Default once stored.
    ::Tween::TimeMode TimeMode = ::Tween::TimeMode::ScaledTime;
    // Set when the entry has been taken out, so a walk still holding it skips it.
    bool Removed = false;
    StepPlan Plan = StepPlan::Unknown;
    // The Update of Interval, and of Child for a sequence.
    ShowKind IntervalShow = ShowKind::Virtual;
    ShowKind ChildShow = ShowKind::Virtual;
    // The interval whose clock a step advances (the tween, or the inner tween of a
    // RepeatForever).
    TweenInterval* Interval = nullptr;
    // The sequence child that ChildShow was found for.
    const TweenFiniteTime* Child = nullptr;
    // For a curve ease (Interval's or Child's): its inner tween and its curve.
    TweenInterval* EaseInner = nullptr;
    const Engine::AnimationCurve* EaseCurve = nullptr;
    // The action a step of Interval reaches and reads, when it is not Interval itself; only
    // fetched into the cache ahead of the step.
    const void* LeafHint = nullptr;
};

// A target with running tweens, in the order the tweens were added. Its fields fit in two
// cache lines, the first few tweens held in place.
struct alignas(64) TargetEntry {
    ITarget* Target = nullptr;
    // The manager the entry belongs to (a target forgets itself there when it dies).
    TweenManager* Manager = nullptr;
    MutableList<TweenEntry*, 4> Tweens;
    // The engine object behind the target, when it is one; reads null once it is destroyed.
    Engine::Ref<Engine::Object> Life;
    bool HasLife = false;
    bool Removed = false;
    // Whether the three addresses below have been found (on the target's first step).
    bool HintsKnown = false;
    // Position in the manager's target list while the entry is in it.
    int Index = -1;
    // Memory a step of the target reads besides the target itself: its life record, the
    // placement fields of its transform and the transform's life record (null when there
    // is none). Only ever fetched into the cache ahead of a step (a stale address costs
    // nothing); never read through.
    const void* LifeHint = nullptr;
    const void* TransformHint = nullptr;

    bool Alive() const { return !HasLife || Life.Get() != nullptr; }
};

} // namespace detail

// Runs tweens on targets. Entries live in pooled nodes and the target list is flat, so a
// frame allocates nothing once the pools are warm.
class TweenManager final {
public:
    // The current runtime's manager, made on first use and destroyed with the runtime.
    static TweenManager& Instance();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // What TimeMode::Default resolves to when a tween is added: unscaled time when true.
    bool IgnoreTimeScaleByDefault = false;

    // Starts `tween` on `target`; a tween added during Update to a target whose turn has not
    // passed is stepped in the same frame. Adding never stops another tween. When the tween's
    // Start throws, the tween is taken out again (and stopped) before the error goes on to
    // the caller. Throws ArgumentNullException for a null target or tween.
    void AddTween(ITarget* target, std::shared_ptr<BaseTween> tween, TimeMode timeMode = TimeMode::Default);

    // Stops one running tween of the target, found by instance or by the first with that
    // tag. Nothing when the target or the tween is not found.
    void RemoveTween(ITarget* target, const BaseTween* tween);
    void RemoveTween(ITarget* target, int tweenTag);

    // Stops every tween of the target, in the order they were added.
    void RemoveTarget(ITarget* target);

    // One step of every running tween: a tween that is done after its step is removed; a
    // target whose object was destroyed loses its tweens unstepped; an error thrown by a
    // tween is logged, drops that tween and postpones the target's later tweens to the next
    // frame. A call from inside a tween's step does nothing.
    void Update();

private:
    struct OperationScope;
    friend class ITarget;
    friend struct Engine::detail::ServiceSlot<TweenManager>;

    TweenManager();
    ~TweenManager();

    detail::TargetEntry* NewTargetEntry(ITarget* target);
    detail::TweenEntry* NewTweenEntry(std::shared_ptr<BaseTween> tween, TimeMode timeMode);
    static int IndexOfTweenEntry(const detail::TargetEntry& entry, int tweenTag);
    static int IndexOfTweenEntry(const detail::TargetEntry& entry, const BaseTween* tween);
    static int IndexOfTweenEntry(const detail::TargetEntry& entry, const detail::TweenEntry* tweenEntry);

    // Takes the tween entry out (and the target entry when it is left empty), then calls the
    // tween's Stop, whose error reaches the caller with the lists already consistent.
    void RemoveTween(detail::TargetEntry& entry, int tweenIdx);
    // Takes the target entry out, then stops each of its tweens once; the first error thrown
    // by a Stop reaches the caller after all were stopped.
    void RemoveTargetEntry(detail::TargetEntry& entry);
    void DetachTargetEntry(detail::TargetEntry& entry);
    void StepTarget(detail::TargetEntry& entry, float scaledDelta, float unscaledDelta);
    static void FindTargetHints(detail::TargetEntry& entry);
    // The tween's StepDone, taken apart for the tweens of a known kind (Plan not Virtual).
    static bool StepKnown(detail::TweenEntry& entry, float dt);
    static void PlanStep(detail::TweenEntry& entry);
    static void ShowChild(detail::TweenEntry& entry, TweenFiniteTime* child, float f);
    static void ShowNewChild(detail::TweenEntry& entry, TweenFiniteTime* child, float f);
    static void RememberCurve(detail::TweenEntry& entry, TweenFiniteTime* ease);
    void DropFailedTween(detail::TargetEntry& entry, detail::TweenEntry* tweenEntry);
    // Called by a target that goes while it still has tweens; never throws.
    void ForgetTarget(ITarget* target) noexcept;

    // Recycles the nodes retired during the outermost operation and compacts the target list.
    void Settle();
    void CompactTargets();

    // Target entries in order of first use; removed ones leave a null until compaction, so a
    // walk over the list is never disturbed by a removal.
    std::vector<detail::TargetEntry*> _targets;
    int _liveTargets = 0;
    int _holes = 0;

    // Node pools, in blocks; nodes keep their storage when recycled.
    std::vector<std::unique_ptr<detail::TargetEntry[]>> _targetStore;
    std::vector<std::unique_ptr<detail::TweenEntry[]>> _tweenStore;
    std::vector<detail::TargetEntry*> _freeTargets;
    std::vector<detail::TweenEntry*> _freeTweens;
    // Taken out during an operation; recycled when the outermost operation ends, because a
    // walk or a caller up the stack may still hold them (and their tweens).
    std::vector<detail::TargetEntry*> _retiredTargets;
    std::vector<detail::TweenEntry*> _retiredTweens;

    int _depth = 0;
    bool _walking = false;
};

} // namespace Tween
