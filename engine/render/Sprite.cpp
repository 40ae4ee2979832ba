/*
 * Turns a pixel rectangle, pivot and border into the texture coordinates and local box needed to
 * draw a sprite, computed afresh on each call from the stored pixel values.
 */
#include "engine/render/Sprite.h"

#include "engine/render/AssetCreation.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// A zero, negative or NaN pixelsPerUnit becomes 100, which keeps the divisions in Bounds finite.
Sprite::Sprite(Texture2D* texture, const Engine::Rect& rect, const Vector2& pivot, float pixelsPerUnit, const Vector4& border)
    : Object(texture ? texture->Name() : std::string()),
      _texture(texture),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      _border(border) {}

Sprite* Sprite::Create(Texture2D* texture, const Engine::Rect& rect, const Vector2& pivot, float pixelsPerUnit,
                       const Vector4& border) {
    return CreateAsset<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Rect Sprite::UVRect() const {
    Texture2D* texture = _texture.Get();
    // Guards the divisions below against a missing or zero-sized texture.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return Engine::Rect(0, 0, 1, 1);
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Engine::Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

Vector4 Sprite::UVBorder() const {
    Texture2D* texture = _texture.Get();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return Vector4();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Vector4(_border.x / w, _border.y / h, _border.z / w, _border.w / h);
}

// The pivot sits at the local origin: a 200x100 rect at 100 pixels per unit with pivot (0, 0)
// gives size (2, 1) and center (1, 0.5).
Bounds Sprite::Bounds() const {
    const Vector3 size(_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit, 0);
    const Vector3 center((0.5f - _pivot.x) * size.x, (0.5f - _pivot.y) * size.y, 0);
    return Engine::Bounds(center, size);
}

} // namespace Engine
