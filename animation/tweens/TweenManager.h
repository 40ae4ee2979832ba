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
    // An interval of a known kind: its clock is advanced here, through the step record
    // when it is attached.
    Interval,
    // A RepeatForever around an interval of a known kind: the same, and a new round when
    // the inner interval is done.
    Forever,
};

// What a step record shows at the progress it works out.
enum class RecordShow : std::uint8_t {
    // The leaf's own (virtual) Update.
    Virtual,
    // A scale action on every axis: the target's SetScale with start + delta * progress.
    ScaleAll,
    // A colour action on every channel: the target's Color, then SetColor.
    ColorAll,
    // A delay: nothing.
    Nothing,
};

// The kind of action at the end of a step record: how its state is read into the record.
enum class LeafFamily : std::uint8_t { Other, Scale, Color, Delay };

// The shape of an attached step record, each with a step of its own.
enum class RecordKind : std::uint8_t {
    // Not attached: the step goes through the tween objects.
    None,
    // Any shape: the span, curve and show tested one by one.
    Any,
    // A sequence whose current child is a delay: only the clock moves until the elapsed time
    // leaves (HoldAfter, HoldUntil], the times between which the sequence's progress stays
    // within the child (found once, from the same division a step makes).
    HeldDelay,
    // A colour action on every channel, stepped itself.
    Color,
    // A sequence whose current child is a curve-eased scale action on every axis, after its
    // first child and as its first.
    HeldCurveScale,
    HeldCurveScaleFirst,
};

// One running tween of a target, with the record of its steps: what a step of a common
// interval reads and writes, kept in the manager so that a frame's walk reads the entries in
// order instead of the tween objects. The record holds the interval's clock while it is
// attached (the interval reads it back through Elapsed), the span of a sequence's current
// child, the curve of an ease, and the leaf action's start and delta; the leaf's target is
// the entry's target. Any change made to those tweens outside the step (Start, Stop, a
// sequence passing a child, a step of their own) first lets go of the record, which hands
// the clock back to the interval; the manager then steps the objects until it can fill the
// record again. A step of an attached record reads only the first cache line.
struct alignas(64) TweenEntry {
    // --- the first cache line: what every step reads ---
    // Set when the entry has been taken out, so a walk still holding it skips it.
    bool Removed = false;
    // Whether the tween runs on unscaled time (TimeMode::UnscaledTime) rather than scaled.
    bool Unscaled = false;
    StepPlan Plan = StepPlan::Unknown;
    RecordKind Kind = RecordKind::None;
    bool FirstTick = false;
    // The ease's curve between the progress and the leaf; null for none.
    const Engine::AnimationCurve* Curve = nullptr;
    float Elapsed = 0.0f;
    float Duration = 0.0f;
    float SpanStart = 0.0f;
    float SpanEnd = 0.0f;
    // The leaf's start and delta (x, y, z or r, g, b, a); for HeldDelay, From[0] and From[1]
    // are HoldAfter and HoldUntil instead.
    float From[4] = {};
    float By[4] = {};

    // --- the second: read when the record is filled or let go of ---
    // The interval is a sequence whose current child (or its ease) holds the leaf.
    bool InSequence = false;
    // The sequence's current child is its first.
    bool FirstChild = false;
    RecordShow Show = RecordShow::Virtual;
    // Kept between fills, with ShapeOf: the kind of the leaf, whether the interval is a
    // sequence, and whether HoldAfter and HoldUntil still hold for the span.
    LeafFamily Family = LeafFamily::Other;
    bool IntervalIsSequence = false;
    bool HoldKnown = false;
    // The tween whose Update the progress reaches.
    TweenFiniteTime* Leaf = nullptr;
    std::shared_ptr<BaseTween> Tween;
    // The interval whose clock a step advances (the tween, or the inner tween of a
    // RepeatForever).
    TweenInterval* Interval = nullptr;
    // The tween the record's Leaf, Curve and Family were found from (the interval, or a
    // sequence's child), kept for the next fill.
    const TweenFiniteTime* ShapeOf = nullptr;

    bool Attached() const { return Kind != RecordKind::None; }
    float& HoldAfter() { return From[0]; }
    float& HoldUntil() { return From[1]; }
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
    // Whether every tween of the target stepped through its record last frame, so that the
    // walk fetches none of the tween objects ahead.
    bool AllRecorded = false;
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
    // Takes out a target whose object was destroyed, logging what its tweens' Stop threw.
    void DropDeadTarget(detail::TargetEntry& entry);
    static void FindTargetHints(detail::TargetEntry& entry);
    // The tween's StepDone, taken apart for the tweens of a known kind (Plan not Virtual):
    // through the step record when it is attached, else through the objects.
    static bool StepKnown(detail::TweenEntry& entry, ITarget* target, float dt);
    static bool StepRecorded(detail::TweenEntry& entry, ITarget* target, float dt);
    static bool StepRecordedAny(detail::TweenEntry& entry, ITarget* target, float f);
    // A boundary the record cannot step: the rest of the step through the objects.
    static bool StepPastRecord(detail::TweenEntry& entry, ITarget* target, float f);
    static bool EndRecorded(detail::TweenEntry& entry, ITarget* target);
    // What follows the clock's advance to progress `f`, through the objects.
    static bool ShowAndEnd(detail::TweenEntry& entry, float f);
    static void PlanStep(detail::TweenEntry& entry);
    // Fills and attaches the step record from the tweens' state, when their kinds allow.
    static void FillRecord(detail::TweenEntry& entry, ITarget* target);
    static void LetGo(detail::TweenEntry& entry);
    friend class BaseTween;
    friend class TweenInterval;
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
