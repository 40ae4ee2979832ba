// An engine operation that finishes on a later frame (scene loads and unloads, asset
// unloading, web requests). A cheap value handle to shared state; routines can await it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A handle to an asynchronous operation; a default-made handle is invalid.
class AsyncOperation {
public:
    AsyncOperation() = default;
    static AsyncOperation Make() {
        AsyncOperation op;
        op._state = std::make_shared<State>();
        return op;
    }

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->done; }
    float Progress() const { return _state ? (_state->done ? 1.0f : _state->progress) : 0.0f; }
    void SetProgress(float progress) { if (_state) _state->progress = progress; }

    bool AllowSceneActivation() const { return _state ? _state->allowSceneActivation : true; }
    void SetAllowSceneActivation(bool allow) { if (_state) _state->allowSceneActivation = allow; }

    // Runs `callback` when the operation completes, or at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation)> callback) {
        if (!_state || !callback) return;
        if (_state->done) { callback(*this); return; }
        _state->completed.push_back(std::move(callback));
    }

    // Marks the operation done and runs its completion callbacks once.
    void Complete() {
        if (!_state || _state->done) return;
        _state->done = true;
        _state->progress = 1.0f;
        auto callbacks = std::move(_state->completed);
        _state->completed.clear();
        for (auto& callback : callbacks) callback(*this);
    }

    friend bool operator==(const AsyncOperation& a, const AsyncOperation& b) { return a._state == b._state; }

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
        bool allowSceneActivation = true;
        std::vector<std::function<void(AsyncOperation)>> completed;
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine
