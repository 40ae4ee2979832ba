// UI images: a sprite (or plain white) drawn over the element's rect, simple, nine-sliced
// or filled by an amount (horizontally, vertically or radially), as progress bars need.
#pragma once

#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

namespace Engine {

// How an image covers its rect; the numbers are the original engine's.
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
// The shape of a filled image's fill; the numbers are the original engine's.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// A sprite on a canvas.
class Image : public Graphic {
public:
    Engine::Sprite* Sprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite);
    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    Engine::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Engine::FillMethod method);
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner, 0 bottom
    // left then clockwise. Radial180: the edge, 0 bottom then clockwise. Radial360: where
    // the fill starts, 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    // Simple and filled images keep the sprite's shape inside the rect.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    Object* MainTexture() const override;

protected:
    void PopulateMesh(VertexLists& lists, const Rect& rect) override;

private:
    Rect DrawingRect(const Rect& rect) const;
    void Filled(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color) const;
    void Radial(VertexLists& lists, const Rect& rect, const Rect& uv, const Color32& color) const;

    Ref<Engine::Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    Engine::FillMethod _fillMethod = Engine::FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

} // namespace Engine
