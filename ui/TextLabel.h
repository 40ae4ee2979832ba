// The game's text component: lays its string out into lines with its own wrapping, builds a
// mesh of glyph quads (with outline and shadow copies) from a dynamic font's atlas, and draws
// it with a material of the label shader "TextLabel/Alpha". Changes are collected in dirty
// flags and served once per frame; it can bind itself to its rect, and is a tween target.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/targets/ITarget.h"
#include "animation/tweens/BaseTween.h"
#include "animation/tweens/TimeMode.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Font.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "framework/core/SceneComponentWrapper.h"
#include "ui/TextLabelInfo.h"
#include "ui/TextLabelLayout.h"

namespace Engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace Engine

// A text on a scene object, drawn from the object's mesh filter and mesh renderer (added
// when missing). Opaque labels of one font share one material; faded labels and labels with
// a shader variant have one of their own.
class TextLabel : public Cairn::SceneComponentWrapper, public Tween::ITarget, public TextLabelTypes {
public:
    static constexpr const char* SHADER = "TextLabel/Alpha";

    TextLabel() = default;

    // --- properties; a setter that changes the picture marks the work for the next update ---
    Engine::Font* Font() const { return _font.Get(); }
    void SetFont(Engine::Font* font);
    // The UTF-8 text; a different string marks the mesh.
    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    HorizontalAlignment Horizontal() const { return _horizontal; }
    void SetHorizontal(HorizontalAlignment value);
    VerticalAlignment Vertical() const { return _vertical; }
    void SetVertical(VerticalAlignment value);
    int SpacingX() const { return _spacingX; }
    void SetSpacingX(int value);
    int SpacingY() const { return _spacingY; }
    void SetSpacingY(int value);
    // Font pixels; 0 means unbounded, negative values become 0.
    int MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(int value);
    int MaxHeight() const { return _maxHeight; }
    void SetMaxHeight(int value);
    // Whether a space after a decimal digit is kept from breaking the line (1 000 stays whole).
    bool BreakDigits() const { return _breakDigits; }
    void SetBreakDigits(bool value);
    TextEffect Effect() const { return _effect; }
    void SetEffect(TextEffect value);
    // Outline and shadow values mark the mesh only while the effect draws them.
    float OutlineSize() const { return _outlineSize; }
    void SetOutlineSize(float value);
    Engine::Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Engine::Color& value);
    Engine::Vector2 ShadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(const Engine::Vector2& value);
    Engine::Color ShadowColor() const { return _shadowColor; }
    void SetShadowColor(const Engine::Color& value);
    // The shader variant; a change is applied to the material at once.
    ShaderVariant FxVariant() const { return _fxVariant; }
    void SetFxVariant(ShaderVariant value);
    // How the label follows its rect; modes other than None need a rect transform.
    RectBindMode RectBind() const { return _rectBind; }
    void SetRectBind(RectBindMode mode);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Editor value: the local y at scale 1, which DownScale scales with the label.
    float StartYPosition() const { return _startYPosition; }
    void SetStartYPosition(float y) { _startYPosition = y; }

    // Work is pending for the next view update.
    bool Dirty() const { return _dirty != DirtyFlags::None; }
    DirtyFlags PendingFlags() const { return _dirty; }
    // Width and height of the laid-out text as the last rebuild left it; computed from a
    // fresh wrapping while it is still (0, 0).
    Engine::Vector2 Size();
    // The text colour with alpha 1.
    Engine::Color solidColor() const { return Engine::Color(_color.r, _color.g, _color.b, 1.0f); }
    // The mesh renderer drawing the label (looked up once).
    Engine::MeshRenderer* Renderer();
    Engine::Mesh* LabelMesh() const { return _mesh.Get(); }

    // Marks everything and runs the view update at once, asking the font for the glyphs.
    void ForceRebuildAndUpdate();
    // Runs the per-frame view update now, for callers that must see its result this frame.
    void UpdateNow() { UpdateView(true); }
    // The wrapped lines of the current text; none without a font or text.
    std::optional<TextLabelInfo> GetWrappedText();
    // Rebuilds the mesh from the current values, stores Size and raises OnRebuilded.
    void RebuildMesh();
    // Raised with the label after every mesh rebuild.
    Engine::Event<TextLabel*>& OnRebuilded() { return _onRebuilded; }

    // How many times this label laid out its mesh or updated its material (for tests and
    // benchmarks that check work is not repeated).
    int RebuildCount() const { return _rebuildCount; }
    int MaterialUpdateCount() const { return _materialUpdateCount; }

    // --- shared materials, one per font texture ---
    // Whether the material exists and is one of the shared label materials.
    static bool ContainMaterial(const Engine::Material* material);
    // The shared material drawing with the font's atlas (destroyed entries are dropped on
    // the way); null without a font or when there is none yet.
    static Engine::Material* FindMaterial(const Engine::Font* font);
    // A new shared material for the font: its material with the label shader, named after it.
    static Engine::Material* CreateMaterial(const Engine::Font* font);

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
    // The text colour. Always stored; a different alpha marks the material (alpha is a
    // material value), a different r, g or b the mesh (they are vertex colours).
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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void Update() override;

private:
    Engine::Transform* CachedTransform() const { return const_cast<TextLabel*>(this)->transform(); }
    void Mark(DirtyFlags flags) { _dirty = static_cast<DirtyFlags>(_dirty | flags); }
    bool DrawsOutline() const { return _effect == TextEffect::Outline || _effect == TextEffect::OutlineAndShadow; }
    bool DrawsShadow() const { return _effect == TextEffect::Shadow || _effect == TextEffect::OutlineAndShadow; }
    TextLayoutSettings LayoutSettings() const;
    // Once per frame, from the rect-size handler and after a font rebuild: serves the
    // pending flags. `requestCharacters` asks the font for the text's glyphs first.
    void UpdateView(bool requestCharacters);
    // Asks the font for the glyphs unless the same text was asked at the same size since
    // the font last dropped glyphs (the request would find them all there); true when it
    // asked.
    bool RequestCharacters(bool force);
    void HandleRectSize();
    void OnFontTextureRebuilt(Engine::Font* font);

    // --- materials ---
    Engine::Material* CurrentMaterial();
    void SetCurrentMaterial(Engine::Material* material);
    // A copy of the font's material with the label shader (null without a font).
    static Engine::Material* CopyFontMaterial(const Engine::Font* font);
    Engine::Material* CreateFxMaterial(const Engine::Font* font) const;
    void DestroyMaterial(Engine::Material* material);
    void UpdateFxVariant();
    void UpdateMaterial();
    void WriteAlpha(Engine::Material* material) const;

    ShaderVariant _fxVariant = ShaderVariant::Alpha;
    Engine::DrivenRectTransformTracker _tracker;
    DirtyFlags _dirty = DirtyFlags::All;
    Engine::Ref<Engine::Font> _font;
    std::string _text;
    std::u32string _codepoints;  // _text decoded, the units the layout counts
    int _fontSize = 24;
    HorizontalAlignment _horizontal = HorizontalAlignment::Center;
    VerticalAlignment _vertical = VerticalAlignment::Center;
    int _spacingX = 0;
    int _spacingY = 0;
    int _maxWidth = 0;
    int _maxHeight = 0;
    float _startYPosition = 0.0f;
    bool _breakDigits = true;
    TextEffect _effect = TextEffect::None;
    float _outlineSize = 0.0f;
    Engine::Color _outlineColor{1, 0, 0, 1};
    Engine::Vector2 _shadowOffset{3, -3};
    Engine::Color _shadowColor{0, 0, 0, 0.3f};
    Engine::Color _color{0, 0, 0, 1};
    RectBindMode _rectBind = RectBindMode::None;
    int _sortingOrder = 0;
    Engine::Vector2 _size{0, 0};
    Engine::Event<TextLabel*> _onRebuilded;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<Engine::Material> _material;  // the current material as last set here
    Engine::Ref<Engine::Mesh> _mesh;
    TextMeshData _meshData;

    // What the font was last asked for; a request with the same key finds every glyph.
    struct RequestKey {
        const Engine::Font* font = nullptr;
        std::uint64_t textSerial = 0;
        int size = 0;
        std::uint64_t glyphRevision = 0;
        bool operator==(const RequestKey&) const = default;
    };
    RequestKey _requested;
    std::uint64_t _textSerial = 1;
    bool _inFontRebuild = false;  // serving the font's atlas-rebuilt notification
    bool _missingGlyphs = false;  // the last rebuild found glyphs missing from the atlas
    int _rebuildCount = 0;
    int _materialUpdateCount = 0;
};
