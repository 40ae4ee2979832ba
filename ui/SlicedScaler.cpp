/*
 * Divides the rectangle's size by the scale of the sprite's object, so that size times scale comes
 * back to the rectangle.
 */
#include "ui/SlicedScaler.h"

#include "common/helpers/CustomDebug.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

void SlicedScaler::Reset() {
    if (!Transform) Transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (!Sprite) Sprite = GetComponent<Engine::SpriteRenderer>();
}

void SlicedScaler::OnRectTransformDimensionsChange() {
    Behaviour::OnRectTransformDimensionsChange();
    Refit();
}

void SlicedScaler::Refit() {
    Engine::RectTransform* rect = Transform.Get();
    Engine::SpriteRenderer* sprite = Sprite.Get();
    if (!rect || !sprite) return;
    const Engine::Vector3 scale = sprite->GetTransform()->LocalScale();
    // A flattened sprite would need an infinite size.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        CustomDebug::LogWarning("SlicedScaler: the sprite's scale is 0; not sized");
        return;
    }
    const Engine::Rect r = rect->GetRect();
    // For a 300 by 100 rectangle and a scale of (2, 0.5) the size is (150, 200), which the scale
    // turns back into 300 by 100.
    sprite->SetSize(Engine::Vector2(r.width / scale.x, r.height / scale.y));
}
