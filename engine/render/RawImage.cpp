/*
 * Keeps a texture and the part of it shown, and marks the vertices dirty only when a setter brings
 * a new value.
 */
#include "engine/render/RawImage.h"

namespace Engine {

void RawImage::SetTexture(Object* texture) {
    if (_texture.Get() == texture) return;
    _texture.Reset(texture);
    SetVerticesDirty();
}

void RawImage::SetUVRect(const Rect& rect) {
    if (_uvRect == rect) return;
    _uvRect = rect;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(VertexLists& lists, const Rect& rect) { SpriteGeometry::Simple(lists, rect, _uvRect, Color32(GetColor())); }

} // namespace Engine
