// The layout pass of UI rects: components that change a rect's size mark its layout for
// rebuild, and the pass runs once per frame before drawing, over each marked rect once.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class Runtime;

// Per-runtime queue of rects whose layout must be computed again.
class LayoutRebuilder {
public:
    explicit LayoutRebuilder(Runtime& runtime);

    // Queues the rect for this frame's layout pass (once however often it is marked). Does
    // nothing for a null rect or without a runtime.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Whether the rect waits for the layout pass.
    static bool IsMarkedForRebuild(const RectTransform* rect);

    // The layout pass: every queued rect that still exists checks its size, so behaviours
    // that follow it hear of a change; then the queue is empty. Runs at the render hook.
    void Rebuild();

private:
    std::vector<Ref<RectTransform>> _pending;
};

} // namespace Engine
