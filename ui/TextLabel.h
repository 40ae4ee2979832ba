// The game's text component: draws a string in a dynamic font as a mesh of glyph quads. This
// file holds its properties with their rebuild marks and its role as a tween target; the
// glyph mesh itself is built by the UI toolkit on top of these marks.
#pragma once

#include <memory>
#include <string>

#include "animation/BaseTween.h"
#include "animation/ITarget.h"
#include "animation/TimeMode.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "framework/SceneComponentWrapper.h"

// A text on a scene object, and a tween target of its own: colour actions fade its text and
// transform actions move its object.
class TextLabel : public Cairn::SceneComponentWrapper, public Tween::ITarget {
public:
    TextLabel() = default;

    // --- text properties; a different value marks the glyph mesh for a rebuild ---
    Engine::Font* Font() const { return _font.Get(); }
    void SetFont(Engine::Font* font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);

    // The glyph mesh must be laid out again (font, size or text changed).
    bool IsMeshDirty() const { return _meshDirty; }
    // The vertex colours must be written again (r, g or b changed).
    bool IsColorDirty() const { return _colorDirty; }
    // The vertex alphas must be written again (alpha changed).
    bool IsAlphaDirty() const { return _alphaDirty; }

    // --- as a tween target ---
    // Transform values as a plain tween target has them: local scale, world and local
    // position, Euler degrees of the world and local rotation.
    Engine::Vector3 Scale() const override;
    void SetScale(const Engine::Vector3& value) override;
    Engine::Vector3 Position() const override;
    void SetPosition(const Engine::Vector3& value) override;
    Engine::Vector3 LocalPosition() const override;
    void SetLocalPosition(const Engine::Vector3& value) override;
    Engine::Vector3 Rotation() const override;
    void SetRotation(const Engine::Vector3& value) override;
    Engine::Vector3 LocalRotation() const override;
    void SetLocalRotation(const Engine::Vector3& value) override;
    // The text colour. Writing marks the colour (r, g, b) and the alpha apart, each only
    // when it changed.
    Engine::Color Color() const override { return _color; }
    void SetColor(const Engine::Color& value) override;
    // Not supported: reads and writes log a warning in every build; reads give (0, 0).
    Engine::Vector2 Dimensions() const override;
    void SetDimensions(const Engine::Vector2& value) override;
    // Whether the object is active in the hierarchy (its parents included); writing
    // activates or deactivates the object.
    bool Visible() const override;
    void SetVisible(bool value) override;

    // Hand the tween to the tween manager with this label as its target, or stop it there.
    // Destroying the label leaves its tweens to the manager, which drops them at its next step.
    void RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode = Tween::TimeMode::Default) override;
    void StopTween(const Tween::BaseTween* tween) override;
    void StopTween(int tag) override;
    void StopAllTweens() override;

private:
    Engine::Transform* CachedTransform() const { return const_cast<TextLabel*>(this)->transform(); }

    Engine::Ref<Engine::Font> _font;
    int _fontSize = 14;
    Engine::Color _color = Engine::Color::White();
    std::string _text;
    bool _meshDirty = true;
    bool _colorDirty = true;
    bool _alphaDirty = true;
};
