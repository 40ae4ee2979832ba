/*
 * Collects rects whose size needs checking and checks them together when the runtime raises
 * RenderFrame. The static calls reach the shared pending list through the runtime's
 * LayoutRebuilder service.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace Engine {

LayoutRebuilder::LayoutRebuilder(Runtime& runtime) {
    runtime.RenderFrame().Add(Event<>::DelegateType::Keyed(this, [this] { Rebuild(); }));
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    Runtime* runtime = Runtime::Instance();
    if (!rect || !runtime) return;
    auto& pending = runtime->GetService<LayoutRebuilder>()._pending;
    const auto same = [rect](const Ref<RectTransform>& marked) { return marked.Get() == rect; };
    // A rect marked several times before a pass is queued once.
    if (std::none_of(pending.begin(), pending.end(), same)) pending.emplace_back(rect);
}

bool LayoutRebuilder::IsMarkedForRebuild(const RectTransform* rect) {
    Runtime* runtime = Runtime::Instance();
    // With no service found, nothing counts as marked.
    LayoutRebuilder* rebuilder = runtime ? runtime->FindService<LayoutRebuilder>() : nullptr;
    if (!rect || !rebuilder) return false;
    const auto& pending = rebuilder->_pending;
    return std::find(pending.begin(), pending.end(), rect) != pending.end();
}

void LayoutRebuilder::Rebuild() {
    // Checking a size may mark further rects; those wait for the next pass.
    std::vector<Ref<RectTransform>> batch;
    // Marks made during the loop go into the emptied member list, so they cannot invalidate the
    // iteration over batch.
    batch.swap(_pending);
    for (const Ref<RectTransform>& rect : batch)
        if (RectTransform* live = rect.Get()) live->CheckDimensions();
}

} // namespace Engine
