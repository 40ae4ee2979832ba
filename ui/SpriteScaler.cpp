/*
 * Divides the rectangle's size by the picture's own size and sets the result as the scale of the
 * sprite's object.
 */
#include "ui/SpriteScaler.h"

#include "common/helpers/CustomDebug.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

void SpriteScaler::Reset() {
    if (!Transform) Transform = dynamic_cast<Engine::RectTransform*>(GetTransform());
    if (!Sprite) Sprite = GetComponent<Engine::SpriteRenderer>();
}

void SpriteScaler::OnRectTransformDimensionsChange() {
    Behaviour::OnRectTransformDimensionsChange();
    Refit();
}

void SpriteScaler::Refit() {
    Engine::RectTransform* rect = Transform.Get();
    Engine::SpriteRenderer* renderer = Sprite.Get();
    if (!rect || !renderer || !renderer->Sprite()) return;
    // Taken from the picture and not from the renderer, so the scale already set does not enter
    // and repeated fits agree.
    const Engine::Vector3 native = renderer->Sprite()->Bounds().Size();
    // A picture of no size would give an infinite scale.
    if (!(native.x > 0.0f) || !(native.y > 0.0f)) {
        CustomDebug::LogWarning("SpriteScaler: the sprite has no width or height; not scaled");
        return;
    }
    const Engine::Rect r = rect->GetRect();
    const float sx = r.width / native.x;
    const float sy = r.height / native.y;
    // A 200 by 100 rectangle and a 4 by 4 picture give sx = 50 and sy = 25: Stretch uses both,
    // Width uses 50 twice, Height 25 twice.
    Engine::Vector3 scale(sx, sy, 0.0f);
    if (stretchType == StretchType::Width) scale = Engine::Vector3(sx, sx, 0.0f);
    else if (stretchType == StretchType::Height) scale = Engine::Vector3(sy, sy, 0.0f);
    renderer->GetTransform()->SetLocalScale(scale);
}
