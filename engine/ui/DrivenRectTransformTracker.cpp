/*
 * Keeps one entry per driver and rect pair, so that Clear can undo the marks made by Add.
 */
#include "engine/ui/DrivenRectTransformTracker.h"

namespace Engine {

void DrivenRectTransformTracker::Add(Object* driver, RectTransform* rect, DrivenTransformProperties properties) {
    if (!driver || !rect) return;
    // Comes before the duplicate check, so a repeated pair still passes on its new properties.
    rect->AddDriven(driver, properties);
    for (const Entry& entry : _entries)
        if (entry.rect.Get() == rect && entry.driver.Get() == driver) return;
    _entries.push_back({Ref<Object>(driver), Ref<RectTransform>(rect)});
}

void DrivenRectTransformTracker::Clear() {
    for (const Entry& entry : _entries)
        if (RectTransform* rect = entry.rect.Get()) rect->ReleaseDriven(entry.driver.Get());
    _entries.clear();
}

} // namespace Engine
