// The renderer of a sprite in the scene: tinted, flippable, simple or nine-sliced to a size.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace Engine {

// How a sprite renderer fills its area; the numbers are the original engine's.
enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

// Draws one sprite with the shared "Sprites/Default" material unless given another.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    Engine::Sprite* Sprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite);
    // The tint, carried in the vertex colours.
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip);
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode);
    // The area of a sliced sprite in local units (the sprite's own size until set).
    Vector2 Size() const;
    void SetSize(const Vector2& size);

    // The shared material of sprite renderers (made on first use).
    static Engine::Material* DefaultMaterial();

    const Mesh* MeshForCamera(const Camera& camera, Matrix4x4& objectToWorld) override;
    Object* MainTextureOverride() const override;

protected:
    Engine::Bounds LocalBounds() const override;

private:
    void Rebuild();

    Ref<Engine::Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size;
    bool _sizeSet = false;
    bool _dirty = true;
    std::unique_ptr<Mesh> _mesh;
    VertexLists _lists;
};

} // namespace Engine
