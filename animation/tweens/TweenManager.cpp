#include "animation/tweens/TweenManager.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <typeinfo>
#include <cmath>
#include <limits>
#include <algorithm>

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

// A step reads two cache lines of each tween entry and two of a target entry.
static_assert(sizeof(detail::TweenEntry) <= 128);
static_assert(sizeof(detail::TargetEntry) <= 128);

// Whether a tween of exactly this type steps through TweenInterval's own Step and StepDone
// (none of these classes overrides them; a subclass might, so only exact types count).
bool StepsAsInterval(const std::type_info& type) {
    return type == typeid(Sequence) || type == typeid(EaseCurve) || type == typeid(Delay) || type == typeid(ScaleTo) ||
           type == typeid(ScaleBy) || type == typeid(ColorTo) || type == typeid(ColorBy) || type == typeid(OpacityTo) ||
           type == typeid(PositionTo) || type == typeid(PositionBy) || type == typeid(RotationTo) ||
           type == typeid(RotationBy) || type == typeid(Union) || type == typeid(Repeat);
}

// The largest float e for which e / duration <= bound, as a step divides; false when it is
// not within a few units in the last place of bound * duration (tiny or huge values).
bool LastAtOrBelow(float bound, float duration, float& last) {
    float e = bound * duration;
    if (!std::isfinite(e)) return false;
    for (int i = 0; i < 4 && !(e / duration <= bound); ++i) e = std::nextafter(e, -std::numeric_limits<float>::infinity());
    if (!(e / duration <= bound)) return false;
    for (int i = 0; i < 4; ++i) {
        const float up = std::nextafter(e, std::numeric_limits<float>::infinity());
        if (!(up / duration <= bound)) {
            last = e;
            return true;
        }
        e = up;
    }
    return false;
}

// The step of a filled record's shape; Any when no shorter one applies.
detail::RecordKind KindOf(detail::TweenEntry& entry) {
    const bool positive = entry.Duration > 0.0f && std::isfinite(entry.Duration);
    if (entry.InSequence && !entry.Curve && entry.Show == detail::RecordShow::Nothing && positive) {
        if (entry.HoldKnown) return detail::RecordKind::HeldDelay;
        // Sequence::HeldChild keeps the child while f < 1, f <= its end and, after the first
        // child, f > its start, with f = elapsed / duration: each is a bound on elapsed.
        float belowOne = 0.0f;
        float untilEnd = 0.0f;
        float afterStart = -std::numeric_limits<float>::infinity();
        if (LastAtOrBelow(std::nextafter(1.0f, 0.0f), entry.Duration, belowOne) &&
            LastAtOrBelow(entry.SpanEnd, entry.Duration, untilEnd) &&
            (entry.FirstChild || LastAtOrBelow(entry.SpanStart, entry.Duration, afterStart))) {
            entry.HoldUntil() = std::min(belowOne, untilEnd);
            entry.HoldAfter() = afterStart;
            entry.HoldKnown = true;
            return detail::RecordKind::HeldDelay;
        }
    }
    // The shorter steps divide without testing for a zero duration or span.
    if (!entry.InSequence && !entry.Curve && entry.Show == detail::RecordShow::ColorAll && positive)
        return detail::RecordKind::Color;
    if (entry.InSequence && entry.Curve && entry.Show == detail::RecordShow::ScaleAll && positive &&
        entry.SpanEnd - entry.SpanStart != 0.0f)
        return entry.FirstChild ? detail::RecordKind::HeldCurveScaleFirst : detail::RecordKind::HeldCurveScale;
    return detail::RecordKind::Any;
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

// A target or a tween that outlives its manager (the runtime ended first) is let go of here.
TweenManager::~TweenManager() {
    for (detail::TargetEntry* entry : _targets)
        if (entry && entry->Target) entry->Target->_tweenEntry = nullptr;
    for (const auto& block : _tweenStore)
        for (std::size_t i = 0; i < kNodesPerBlock; ++i) LetGo(block[i]);
}

void BaseTween::LetGoOfStepRecord() {
    TweenManager::LetGo(*_stepRecord);
    _stepRecord = nullptr;
}

float TweenInterval::RecordedElapsed() const {
    const detail::TweenEntry& entry = *_stepRecord;
    return entry.Interval == this ? entry.Elapsed : _elapsed;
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
    entry->AllRecorded = false;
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
    entry->AllRecorded = false;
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
    entry->Unscaled = timeMode == TimeMode::UnscaledTime;
    entry->Removed = false;
    entry->Plan = detail::StepPlan::Unknown;
    entry->Interval = nullptr;
    entry->Kind = detail::RecordKind::None;
    entry->Curve = nullptr;
    entry->Leaf = nullptr;
    entry->ShapeOf = nullptr;
    entry->IntervalIsSequence = false;
    entry->HoldKnown = false;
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

// Inline: the walk is its one caller, and a call per target would cost as much as a step.
inline void TweenManager::StepTarget(detail::TargetEntry& entry, float scaledDelta, float unscaledDelta) {
    if (!entry.Alive()) {
        DropDeadTarget(entry);
        return;
    }
    if (!entry.HintsKnown) FindTargetHints(entry);
    // A target freed during one of its own steps takes its entry out on the way (ITarget's
    // destructor), which empties this list and so ends the walk.
    MutableList<detail::TweenEntry*, 4>& tweens = entry.Tweens;
    tweens.BeginEnum();
    detail::TweenEntry* tweenEntry = nullptr;
    bool allRecorded = true;
    while (tweens.NextItem(tweenEntry)) {
        if (tweenEntry->Removed) continue;
        try {
            const float dt = tweenEntry->Unscaled ? unscaledDelta : scaledDelta;
            bool done;
            if (tweenEntry->Attached()) {
                done = StepRecorded(*tweenEntry, entry.Target, dt);
            } else {
                if (tweenEntry->Plan == detail::StepPlan::Unknown) PlanStep(*tweenEntry);
                done = tweenEntry->Plan == detail::StepPlan::Virtual ? tweenEntry->Tween->StepDone(dt)
                                                                     : StepKnown(*tweenEntry, entry.Target, dt);
            }
            allRecorded = allRecorded && tweenEntry->Attached();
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
    entry.AllRecorded = allRecorded;
}

void TweenManager::DropDeadTarget(detail::TargetEntry& entry) {
    try {
        RemoveTargetEntry(entry);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    } catch (...) {
        LogUnknownTweenError(nullptr);
    }
}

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
                    // A recorded step reads the first cache line of its entry.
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
                const detail::TargetEntry* ahead = _targets[i + kFetchObjectsAhead];
                if (ahead && !ahead->AllRecorded) {
                    const MutableList<detail::TweenEntry*, 4>& tweens = ahead->Tweens;
                    for (int t = 0; t < tweens.Count(); ++t) {
                        const detail::TweenEntry* tween = tweens[t];
                        // A step through the record reads no tween object.
                        if (tween->Attached()) continue;
                        Fetch(Offset(tween, 64));
                        // The fields a step reads lie in the first 64 bytes of most tweens.
                        const void* stepped = tween->Interval ? static_cast<const void*>(tween->Interval) : tween->Tween.get();
                        Fetch(stepped);
                        Fetch(Offset(stepped, 63));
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
    entry.IntervalIsSequence = typeid(*interval) == typeid(Sequence);
}

void TweenManager::FillRecord(detail::TweenEntry& entry, ITarget* target) {
    TweenInterval* clock = entry.Interval;
    if (clock->_stepRecord) return;
    const TweenFiniteTime* shown = clock;
    bool firstChild = false;
    float spanStart = 0.0f;
    float spanEnd = 0.0f;
    if (entry.IntervalIsSequence) {
        const auto* sequence = static_cast<const Sequence*>(clock);
        // Only a sequence that holds its current child's span steps without reading itself.
        if (!sequence->_target || sequence->_spanOf != sequence->_current || !sequence->_spanTween) return;
        firstChild = sequence->_current == 0;
        spanStart = sequence->_spanStart;
        spanEnd = sequence->_spanEnd;
        shown = sequence->_spanTween;
    }
    if (shown != entry.ShapeOf) {
        // An ease inside a sequence is read through as well as one stepped itself; its curve
        // and inner tween never change once it is made, and no tween changes its type.
        TweenFiniteTime* leaf = const_cast<TweenFiniteTime*>(shown);
        entry.Curve = nullptr;
        if (typeid(*leaf) == typeid(EaseCurve)) {
            const auto* ease = static_cast<const EaseCurve*>(leaf);
            entry.Curve = ease->_curve.get();
            leaf = ease->_tween.get();
        }
        const std::type_info& leafType = typeid(*leaf);
        entry.Family = leafType == typeid(ScaleTo) || leafType == typeid(ScaleBy)   ? detail::LeafFamily::Scale
                       : leafType == typeid(ColorTo) || leafType == typeid(ColorBy) ? detail::LeafFamily::Color
                       : leafType == typeid(Delay)                                  ? detail::LeafFamily::Delay
                                                                                    : detail::LeafFamily::Other;
        entry.Leaf = leaf;
        entry.ShapeOf = shown;
        entry.HoldKnown = false;
    }
    TweenFiniteTime* leaf = entry.Leaf;
    if (leaf != clock && leaf->_stepRecord) return;
    entry.Show = detail::RecordShow::Virtual;
    switch (entry.Family) {
    case detail::LeafFamily::Scale: {
        const auto* scale = static_cast<const ScaleBy*>(leaf);
        // The record writes through the entry's target, the one the action was started on.
        if (scale->_axes == Axes::All && scale->_target && scale->_target == target) {
            entry.Show = detail::RecordShow::ScaleAll;
            entry.From[0] = scale->_startValue.x;
            entry.From[1] = scale->_startValue.y;
            entry.From[2] = scale->_startValue.z;
            entry.By[0] = scale->_delta.x;
            entry.By[1] = scale->_delta.y;
            entry.By[2] = scale->_delta.z;
            entry.HoldKnown = false;
        }
        break;
    }
    case detail::LeafFamily::Color: {
        const auto* color = static_cast<const ColorBy*>(leaf);
        if (color->_channels == ColorChannels::RGBA && color->_target && color->_target == target) {
            entry.Show = detail::RecordShow::ColorAll;
            entry.From[0] = color->_sr;
            entry.From[1] = color->_sg;
            entry.From[2] = color->_sb;
            entry.From[3] = color->_sa;
            entry.By[0] = color->_dr;
            entry.By[1] = color->_dg;
            entry.By[2] = color->_db;
            entry.By[3] = color->_da;
            entry.HoldKnown = false;
        }
        break;
    }
    case detail::LeafFamily::Delay:
        entry.Show = detail::RecordShow::Nothing;
        break;
    default:
        break;
    }
    const float duration = clock->_duration;
    if (entry.HoldKnown && !(entry.InSequence == entry.IntervalIsSequence && entry.FirstChild == firstChild &&
                             entry.SpanStart == spanStart && entry.SpanEnd == spanEnd && entry.Duration == duration))
        entry.HoldKnown = false;
    entry.InSequence = entry.IntervalIsSequence;
    entry.FirstChild = firstChild;
    entry.SpanStart = spanStart;
    entry.SpanEnd = spanEnd;
    entry.Duration = duration;
    entry.Elapsed = clock->_elapsed;
    entry.FirstTick = clock->_firstTick;
    entry.Kind = KindOf(entry);
    clock->_stepRecord = &entry;
    leaf->_stepRecord = &entry;
}

void TweenManager::LetGo(detail::TweenEntry& entry) {
    if (!entry.Attached()) return;
    entry.Kind = detail::RecordKind::None;
    TweenInterval* clock = entry.Interval;
    clock->_elapsed = entry.Elapsed;
    clock->_firstTick = entry.FirstTick;
    clock->_stepRecord = nullptr;
    entry.Leaf->_stepRecord = nullptr;
}

// The StepDone of a tween of a known kind.
bool TweenManager::StepKnown(detail::TweenEntry& entry, ITarget* target, float dt) {
    if (entry.Attached()) return StepRecorded(entry, target, dt);
    const bool done = ShowAndEnd(entry, entry.Interval->Advance(dt));
    if (!done && !entry.Removed) FillRecord(entry, target);
    return done;
}

bool TweenManager::ShowAndEnd(detail::TweenEntry& entry, float f) {
    TweenInterval* interval = entry.Interval;
    interval->Update(f);
    // TweenInterval::StepDone ends here.
    const bool ended = interval->_duration <= interval->Elapsed();
    if (entry.Plan == detail::StepPlan::Interval) return ended;
    // RepeatForever::StepDone, its two tests swapped (both only read) so that the repeat
    // itself is read only when a round ends.
    if (ended) {
        auto* forever = static_cast<RepeatForever*>(entry.Tween.get());
        if (forever->_target) forever->NextRound();
    }
    return false;
}

// TweenInterval's Advance and the Update of the interval, its current child, its ease and
// its leaf action, worked out from the record with the same arithmetic as theirs.
inline bool TweenManager::StepRecorded(detail::TweenEntry& entry, ITarget* target, float dt) {
    const float elapsed = entry.FirstTick ? 0.0f : entry.Elapsed + dt;
    entry.FirstTick = false;
    entry.Elapsed = elapsed;
    const float duration = entry.Duration;
    switch (entry.Kind) {
    case detail::RecordKind::HeldDelay:
        // Within the child no division is needed: the sequence neither ends nor shows anything.
        if (elapsed > entry.HoldAfter() && elapsed <= entry.HoldUntil()) return false;
        return StepPastRecord(entry, target, duration != 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f);
    case detail::RecordKind::Color: {
        const float f = std::min(1.0f, elapsed / duration);
        // Read as the action reads it: a target may warn on each read.
        static_cast<void>(target->Color());
        target->SetColor(Engine::Color(entry.From[0] + entry.By[0] * f, entry.From[1] + entry.By[1] * f,
                                       entry.From[2] + entry.By[2] * f, entry.From[3] + entry.By[3] * f));
        if (entry.Attached() && entry.Duration > entry.Elapsed) return false;
        return EndRecorded(entry, target);
    }
    case detail::RecordKind::HeldCurveScale:
    case detail::RecordKind::HeldCurveScaleFirst: {
        const float f = std::min(1.0f, elapsed / duration);
        const float start = entry.SpanStart;
        const float end = entry.SpanEnd;
        if (!(f < 1.0f && end >= f && (entry.Kind == detail::RecordKind::HeldCurveScaleFirst || start < f)))
            return StepPastRecord(entry, target, f);
        const float g = entry.Curve->Evaluate((f - start) / (end - start));
        target->SetScale(Engine::Vector3(entry.From[0], entry.From[1], entry.From[2]) +
                         Engine::Vector3(entry.By[0], entry.By[1], entry.By[2]) * g);
        // Within a child the sequence has not ended (f < 1), unless the target's setter
        // changed the tweens.
        return entry.Attached() ? false : EndRecorded(entry, target);
    }
    default:
        return StepRecordedAny(entry, target, duration != 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f);
    }
}

bool TweenManager::StepRecordedAny(detail::TweenEntry& entry, ITarget* target, float f) {
    float g = f;
    if (entry.InSequence) {
        // Sequence::HeldChild.
        const float start = entry.SpanStart;
        const float end = entry.SpanEnd;
        if (!(f < 1.0f && end >= f && (entry.FirstChild || start < f))) return StepPastRecord(entry, target, f);
        const float span = end - start;
        g = span == 0.0f ? 1.0f : (f - start) / span;
    }
    if (entry.Curve) g = entry.Curve->Evaluate(g);
    switch (entry.Show) {
    case detail::RecordShow::ScaleAll:
        target->SetScale(Engine::Vector3(entry.From[0], entry.From[1], entry.From[2]) +
                         Engine::Vector3(entry.By[0], entry.By[1], entry.By[2]) * g);
        break;
    case detail::RecordShow::ColorAll:
        static_cast<void>(target->Color());
        target->SetColor(Engine::Color(entry.From[0] + entry.By[0] * g, entry.From[1] + entry.By[1] * g,
                                       entry.From[2] + entry.By[2] * g, entry.From[3] + entry.By[3] * g));
        break;
    case detail::RecordShow::Nothing:
        break;
    default:
        entry.Leaf->Update(g);
        break;
    }
    return EndRecorded(entry, target);
}

bool TweenManager::StepPastRecord(detail::TweenEntry& entry, ITarget* target, float f) {
    LetGo(entry);
    const bool done = ShowAndEnd(entry, f);
    if (!done && !entry.Removed) FillRecord(entry, target);
    return done;
}

// TweenInterval::StepDone's end test and RepeatForever's new round after a recorded step.
bool TweenManager::EndRecorded(detail::TweenEntry& entry, ITarget* target) {
    // What the leaf called may have let go of the record (a tween stopped or restarted).
    TweenInterval* interval = entry.Interval;
    const bool ended = entry.Attached() ? entry.Duration <= entry.Elapsed : interval->_duration <= interval->Elapsed();
    if (entry.Plan == detail::StepPlan::Interval) return ended;
    if (ended) {
        auto* forever = static_cast<RepeatForever*>(entry.Tween.get());
        if (forever->_target) {
            LetGo(entry);
            forever->NextRound();
            if (!entry.Removed) FillRecord(entry, target);
        }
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
            LetGo(*entry);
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
