/*
 * Writes the rect's width and height straight into the box's local scale on each dimension change.
 */
#include "ui/BoxScaler.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

void BoxScaler::Reset() {
    // Only fills the reference; the box keeps its scale until the next dimension change or a
    // direct Refit.
    if (!Transform) Transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
}

void BoxScaler::OnRectTransformDimensionsChange() {
    Behaviour::OnRectTransformDimensionsChange();
    Refit();
}

void BoxScaler::Refit() {
    Engine::RectTransform* rect = Transform.Get();
    Engine::Transform* box = Box.Get();
    if (!rect || !box) return;
    const Engine::Rect r = rect->GetRect();
    box->SetLocalScale(Engine::Vector3(r.width, r.height, Depth));
}
