// The one object that steps every running tween of every target once per frame. The game's
// root component calls Update once per frame; nothing else steps tweens. Targets and tweens
// may be added and removed from inside a tween's step: the walks survive it.
#pragma once

#include <memory>
#include <vector>

#include "animation/BaseTween.h"
#include "animation/ITarget.h"
#include "animation/MutableList.h"
#include "animation/TimeMode.h"
#include "engine/core/Object.h"

namespace Tween {

namespace detail {

// One running tween of a target.
struct TweenEntry {
    std::shared_ptr<BaseTween> Tween;
    // Never Default once stored.
    ::Tween::TimeMode TimeMode = ::Tween::TimeMode::ScaledTime;
    // Set when the entry has been taken out, so a walk still holding it skips it.
    bool Removed = false;
};

// A target with running tweens, in the order the tweens were added.
struct TargetEntry {
    ITarget* Target = nullptr;
    MutableList<TweenEntry*> Tweens;
    // The engine object behind the target, when it is one; reads null once it is destroyed.
    Engine::Ref<Engine::Object> Life;
    bool HasLife = false;
    // Position in the manager's target list while the entry is in it.
    int Index = -1;
    bool Removed = false;

    bool Alive() const { return !HasLife || Life.Get() != nullptr; }
};

} // namespace detail

// Runs tweens on targets. Entries live in pooled nodes and the target list is flat, so a
// frame allocates nothing once the pools are warm.
class TweenManager final {
public:
    // The manager, made on first use and kept for the whole run.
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
