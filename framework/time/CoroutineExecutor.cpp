/*
 * Walks nested routines depth first, stepping the active one while its parents wait on a stack. An
 * outer routine yielding one inner routine that yields one plain value takes four calls:
 * hand-over, value, return, then false.
 */
#include "framework/time/CoroutineExecutor.h"

#include <utility>

namespace Cairn {

CoroutineExecutor::CoroutineExecutor(EnumeratorPtr coroutine) : _activeCoroutine(std::move(coroutine)) {}

bool CoroutineExecutor::MoveNext() {
    if (!_activeCoroutine) return false;
    _handedOver = false;
    if (_activeCoroutine->MoveNext()) {
        if (EnumeratorPtr sub = AsEnumerator(_activeCoroutine->Current())) {
            _stack.push(std::move(_activeCoroutine));
            _activeCoroutine = std::move(sub);
            _handedOver = true;
        }
        return true;
    }
    if (_stack.empty()) {
        // Dropping the ended root makes later calls return false and Current empty.
        _activeCoroutine.reset();
        return false;
    }
    _activeCoroutine = std::move(_stack.top());
    _stack.pop();
    return true;
}

const std::any& CoroutineExecutor::Current() const {
    // Static, so the returned reference outlives the call.
    static const std::any none;
    if (!_activeCoroutine) return none;
    return _handedOver ? _stack.top()->Current() : _activeCoroutine->Current();
}

void CoroutineExecutor::Reset() {
    _activeCoroutine.reset();
    _handedOver = false;
    while (!_stack.empty()) _stack.pop();
}

} // namespace Cairn
