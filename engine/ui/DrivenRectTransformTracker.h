// Records which properties of which rect transforms a component sets itself, so the rects
// can tell who drives them; clearing the tracker releases them all.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

// The rects one driver drives; a value member of the driving component.
class DrivenRectTransformTracker {
public:
    DrivenRectTransformTracker() = default;
    DrivenRectTransformTracker(const DrivenRectTransformTracker&) = delete;
    DrivenRectTransformTracker& operator=(const DrivenRectTransformTracker&) = delete;
    // Releases whatever is still tracked.
    ~DrivenRectTransformTracker() { Clear(); }

    // Marks `properties` of `rect` as driven by `driver`; a null rect or driver is ignored.
    void Add(Object* driver, RectTransform* rect, DrivenTransformProperties properties);
    // Releases every rect added since the last clear (rects destroyed meanwhile are skipped).
    void Clear();
    bool Empty() const { return _entries.empty(); }

private:
    struct Entry {
        Ref<Object> driver;
        Ref<RectTransform> rect;
    };
    std::vector<Entry> _entries;
};

} // namespace Engine
