/*
 * Turns the size of a rect transform into a local scale whenever that size changes, or when Refit
 * is called directly.
 */
#include "ui/RectObjectScaler.h"

#include "common/helpers/CustomDebug.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

void RectObjectScaler::Reset() {
    if (!Transform) Transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
}

void RectObjectScaler::OnRectTransformDimensionsChange() {
    Behaviour::OnRectTransformDimensionsChange();
    Refit();
}

void RectObjectScaler::Refit() {
    Engine::RectTransform* rect = Transform.Get();
    if (!rect) return;
    // A reference without size would give an infinite or undefined scale.
    if (!(referenceSize.x > 0.0f) || !(referenceSize.y > 0.0f)) {
        CustomDebug::LogWarning("RectObjectScaler: the reference size has no width or height; not scaled");
        return;
    }
    const Engine::Rect r = rect->GetRect();
    // With a reference of 200 by 100, a rectangle of 300 by 50 gives scale (1.5, 0.5, 0).
    GetTransform()->SetLocalScale(Engine::Vector3(r.width / referenceSize.x, r.height / referenceSize.y, 0.0f));
}
