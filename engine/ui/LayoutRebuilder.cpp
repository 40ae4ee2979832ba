#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

bool Contains(const std::vector<Ref<RectTransform>>& rects, const RectTransform* rect) {
    return std::any_of(rects.begin(), rects.end(), [rect](const Ref<RectTransform>& entry) { return entry.Get() == rect; });
}

} // namespace

LayoutRebuilder::LayoutRebuilder(Runtime& runtime) {
    runtime.RenderFrame().Add(Event<>::DelegateType::Keyed(this, [this] { Rebuild(); }));
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    Runtime* runtime = Runtime::Instance();
    if (!rect || !runtime) return;
    auto& pending = runtime->GetService<LayoutRebuilder>()._pending;
    if (!Contains(pending, rect)) pending.emplace_back(rect);
}

bool LayoutRebuilder::IsMarkedForRebuild(const RectTransform* rect) {
    Runtime* runtime = Runtime::Instance();
    LayoutRebuilder* rebuilder = runtime ? runtime->FindService<LayoutRebuilder>() : nullptr;
    if (!rect || !rebuilder) return false;
    return Contains(rebuilder->_pending, rect);
}

void LayoutRebuilder::Rebuild() {
    // Checking a size may mark further rects; those wait for the next pass.
    std::vector<Ref<RectTransform>> batch;
    batch.swap(_pending);
    for (const Ref<RectTransform>& rect : batch)
        if (RectTransform* live = rect.Get()) live->CheckDimensions();
}

} // namespace Engine
