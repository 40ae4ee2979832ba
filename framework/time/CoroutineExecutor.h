// Flattens a nest of step-wise routines into one: a routine that hands back a sub-routine
// is parked on a stack while the sub-routine runs, and resumes when it has ended.
#pragma once

#include <any>
#include <stack>

#include "framework/time/Enumerator.h"

namespace Cairn {

// Itself a step-wise routine. Handing over to a sub-routine and returning from one each
// take one step of their own, in which Current shows the sub-routine or the parent's last
// value. Main thread only.
class CoroutineExecutor : public IEnumerator {
public:
    // Runs `coroutine` (may be null: the executor is finished at once).
    explicit CoroutineExecutor(EnumeratorPtr coroutine);

    // One step of the innermost routine; false once the outermost one has ended. An
    // exception thrown by a routine reaches the caller, and that routine counts as ended:
    // the next step returns to its parent.
    bool MoveNext() override;
    // The active routine's value (right after a hand-over, the sub-routine object); empty
    // once finished.
    const std::any& Current() const override;
    // Drops the active routine and the stack: the executor is finished.
    void Reset() override;

private:
    std::stack<EnumeratorPtr> _stack;
    EnumeratorPtr _activeCoroutine;
    // Set by a hand-over until the sub-routine's first step: the sub-routine has no value
    // of its own yet, so Current shows the parent's, which is the sub-routine itself.
    bool _handedOver = false;
};

} // namespace Cairn
