// Sprites: an area of a texture with a pivot, a size in world units (through pixels per
// unit) and a nine-slice border.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine {

class Texture2D;

// A picture cut from a texture; an asset object.
class Sprite : public Object {
public:
    // `rect` in texture pixels from the bottom left; `pivot` as a fraction of the rect;
    // `border` in pixels as (left, bottom, right, top).
    Sprite(Texture2D* texture, const Engine::Rect& rect, const Vector2& pivot = Vector2(0.5f, 0.5f),
           float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A sprite owned by the current runtime (throws std::logic_error without one).
    static Sprite* Create(Texture2D* texture, const Engine::Rect& rect, const Vector2& pivot = Vector2(0.5f, 0.5f),
                          float pixelsPerUnit = 100.0f, const Vector4& border = Vector4());

    Texture2D* Texture() const { return _texture.Get(); }
    const Engine::Rect& Rect() const { return _rect; }
    // The pivot in pixels from the rect's bottom left, as the original engine reports it.
    Vector2 Pivot() const { return Vector2(_pivot.x * _rect.width, _pivot.y * _rect.height); }
    const Vector2& NormalizedPivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const Vector4& Border() const { return _border; }

    // The rect in texture coordinates (0..1); the unit square without a texture.
    Engine::Rect UVRect() const;
    // The border in texture coordinates.
    Vector4 UVBorder() const;
    // The sprite's box in its own space: world units around the pivot.
    Engine::Bounds Bounds() const;

private:
    Ref<Texture2D> _texture;
    Engine::Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border;
};

} // namespace Engine
