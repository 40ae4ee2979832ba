/*
 * Turns a sprite and its settings into a mesh in local space, rebuilt lazily. The setters store a
 * value and mark the mesh dirty; MeshForCamera calls Rebuild when something changed or no mesh
 * exists yet, and hands out the transform's matrix beside it. Size and LocalBounds work from the
 * sprite and the stored size, so they need no mesh.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/Transform.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }

// Defined here, where Mesh is a complete type, because the unique_ptr member has to delete one.
SpriteRenderer::~SpriteRenderer() = default;

namespace {
// The runtime's default sprite material, made on first use.
struct DefaultSpriteMaterial {
    std::unique_ptr<Engine::Material> material;
};
} // namespace

Material* SpriteRenderer::DefaultMaterial() {
    std::unique_ptr<Engine::Material>& material = ServiceState<DefaultSpriteMaterial>().material;
    if (!material) {
        material = std::make_unique<Engine::Material>(Shader::Find("Sprites/Default"));
        material->SetName("Sprites-Default");
    }
    // The service state keeps ownership; callers get a borrowed pointer.
    return material.get();
}

void SpriteRenderer::SetSprite(Engine::Sprite* sprite) {
    if (_sprite.Get() == sprite) return;
    _sprite.Reset(sprite);
    _dirty = true;
}

void SpriteRenderer::SetColor(const Color& color) {
    if (color.r == _color.r && color.g == _color.g && color.b == _color.b && color.a == _color.a) return;
    _color = color;
    _dirty = true;
}

void SpriteRenderer::SetFlipX(bool flip) {
    // The old flag is kept in the expression, so setting an unchanged value does not cancel a
    // rebuild that is still due.
    _dirty = _dirty || flip != _flipX;
    _flipX = flip;
}

void SpriteRenderer::SetFlipY(bool flip) {
    _dirty = _dirty || flip != _flipY;
    _flipY = flip;
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    _dirty = _dirty || mode != _drawMode;
    _drawMode = mode;
}

void SpriteRenderer::SetSize(const Vector2& size) {
    _size = size;
    // Tells a size given by the caller from the default, so that even a size of zero counts as
    // set.
    _sizeSet = true;
    _dirty = true;
}

Object* SpriteRenderer::MainTextureOverride() const {
    Engine::Sprite* sprite = _sprite.Get();
    return sprite ? sprite->Texture() : nullptr;
}

Vector2 SpriteRenderer::Size() const {
    if (_sizeSet) return _size;
    const Engine::Sprite* sprite = _sprite.Get();
    // Guards the division below; without a sprite or a positive scale the stored size is returned.
    if (!sprite || sprite->PixelsPerUnit() <= 0) return _size;
    return Vector2(sprite->Rect().width / sprite->PixelsPerUnit(), sprite->Rect().height / sprite->PixelsPerUnit());
}

void SpriteRenderer::Rebuild() {
    Engine::Sprite* sprite = _sprite.Get();
    if (!_mesh) {
        _mesh = std::make_unique<Mesh>("Sprite");
        _mesh->MarkDynamic();
    }
    _lists.Clear();
    if (sprite) {
        const float ppu = sprite->PixelsPerUnit();
        const Vector2 natural(sprite->Rect().width / ppu, sprite->Rect().height / ppu);
        const bool sliced = _drawMode == SpriteDrawMode::Sliced;
        const Vector2 size = sliced && _sizeSet ? _size : natural;
        const Vector2& pivot = sprite->NormalizedPivot();
        // Places the pivot at the local origin. A 200 by 100 pixel sprite at 100 pixels per unit
        // measures 2 by 1; with pivot (0.5, 0) its area starts at (-1, 0). Because the pivot is
        // the origin, flipping below needs just a change of sign.
        const Rect area(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        const Color32 tint(_color);
        if (sliced) {
            const Vector4& border = sprite->Border();
            // The border is divided by the same scale as the sprite's size, so 10 pixels at 100
            // per unit become 0.1 local units.
            SpriteGeometry::Sliced(_lists, area, Vector4(border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu),
                                   sprite->UVRect(), sprite->UVBorder(), tint);
        } else {
            SpriteGeometry::Simple(_lists, area, sprite->UVRect(), tint);
        }
        // Flipping mirrors the quad about the pivot; the sprite shader draws both faces.
        for (Vector3& position : _lists.positions) {
            if (_flipX) position.x = -position.x;
            if (_flipY) position.y = -position.y;
        }
    }
    _lists.WriteTo(*_mesh);
    _dirty = false;
}

const Mesh* SpriteRenderer::MeshForCamera(const Camera&, Matrix4x4& objectToWorld) {
    Engine::Sprite* sprite = _sprite.Get();
    if (!sprite) return nullptr;
    // The mesh holds no world position, so moving the transform costs a new matrix but no rebuild.
    // The returned mesh stays owned by this renderer.
    if (_dirty || !_mesh) Rebuild();
    objectToWorld = GetTransform()->LocalToWorldMatrix();
    return _mesh.get();
}

Bounds SpriteRenderer::LocalBounds() const {
    Engine::Sprite* sprite = _sprite.Get();
    if (!sprite) return Engine::Bounds();
    if (_drawMode == SpriteDrawMode::Sliced && _sizeSet) {
        const Vector2& pivot = sprite->NormalizedPivot();
        // The centre is that of the area Rebuild lays out: with pivot (0, 0) and size (4, 2) it is
        // (2, 1), and with a centred pivot it is the origin.
        return Engine::Bounds(Vector3((0.5f - pivot.x) * _size.x, (0.5f - pivot.y) * _size.y, 0), Vector3(_size.x, _size.y, 0));
    }
    return sprite->Bounds();
}

} // namespace Engine
