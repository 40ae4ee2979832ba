// UI raw images: any texture (a render texture included) over the element's rect.
#pragma once

#include "engine/render/Graphic.h"

namespace Engine {

// A texture on a canvas.
class RawImage : public Graphic {
public:
    // A Texture2D or a RenderTexture; null draws white.
    Object* Texture() const { return _texture.Get(); }
    void SetTexture(Object* texture);
    // The part of the texture shown, in texture coordinates.
    const Rect& UVRect() const { return _uvRect; }
    void SetUVRect(const Rect& rect);

    Object* MainTexture() const override { return _texture.Get(); }

protected:
    void PopulateMesh(VertexLists& lists, const Rect& rect) override;

private:
    Ref<Object> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
