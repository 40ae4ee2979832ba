#include "animation/TweenManager.h"

#include <exception>

#include "animation/TweenExceptions.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace Tween {

namespace {
// False once the manager is gone at process exit, so late targets do not reach for it.
bool g_managerAlive = false;

// Nodes come in blocks so entries made together lie together in memory.
constexpr std::size_t kNodesPerBlock = 256;

void LogUnknownTweenError(const Engine::Object* context) {
    Engine::Debug::LogError("A tween threw an error that is not an exception", context);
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
    if (_tweenEntry && g_managerAlive) TweenManager::Instance().ForgetTarget(this);
}

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

TweenManager::TweenManager() { g_managerAlive = true; }

TweenManager::~TweenManager() {
    g_managerAlive = false;
    for (detail::TargetEntry* entry : _targets)
        if (entry && entry->Target) entry->Target->_tweenEntry = nullptr;
}

// --- adding ---

void TweenManager::AddTween(ITarget* target, std::shared_ptr<BaseTween> tween, TimeMode timeMode) {
    if (!target) throw ArgumentNullException("target");
    if (!tween) throw ArgumentNullException("tween");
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
    entry->Removed = false;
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
    MutableList<detail::TweenEntry*>& tweens = entry.Tweens;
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
    // A target freed during one of its own steps takes its entry out on the way (ITarget's
    // destructor), which empties this list and so ends the walk.
    MutableList<detail::TweenEntry*>& tweens = entry.Tweens;
    tweens.BeginEnum();
    detail::TweenEntry* tweenEntry = nullptr;
    while (tweens.NextItem(tweenEntry)) {
        if (tweenEntry->Removed) continue;
        BaseTween* tween = tweenEntry->Tween.get();
        try {
            const bool done = tween->StepDone(tweenEntry->TimeMode == TimeMode::UnscaledTime ? unscaledDelta : scaledDelta);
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
