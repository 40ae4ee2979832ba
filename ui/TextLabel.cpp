/*
 * Draws a string as a mesh of font glyphs. Setters store a value and mark the material or the mesh
 * as out of date; UpdateView, run every frame, asks the font for the characters, redoes what is
 * marked and then applies the rect binding. RebuildMesh wraps the text, builds the mesh data and
 * copies it to the mesh. The rect binding works in both directions: the text sizes the rectangle,
 * or the rectangle limits or shrinks the text. A rebuilt font atlas triggers an update at once,
 * without new character requests.
 */
#include "ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "animation/tweens/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

// A font glyph source that counts the characters the font could not answer, so a label
// knows its mesh was built before all its glyphs were in the atlas.
class CountingFontSource final : public TextGlyphSource {
public:
    CountingFontSource(const Engine::Font& font, int size) : _font(font, size) {}
    bool Glyph(char32_t character, Engine::CharacterInfo& info) const override {
        if (_font.Glyph(character, info)) return true;
        // One character may be counted several times, since both wrapping and mesh building ask
        // for it; only whether the count is above 0 matters. The counter is mutable because the
        // interface's method is const.
        ++misses;
        return false;
    }
    int LineHeight() const override { return _font.LineHeight(); }
    int Ascent() const override { return _font.Ascent(); }
    int OwnSize() const override { return _font.OwnSize(); }
    mutable int misses = 0;

private:
    FontGlyphSource _font;
};

const char* const kNoRectTransform = "Text Label: Rect Transform not found! Add one to use autosize feature!";

} // namespace

// ---------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------

void TextLabel::SetFont(Engine::Font* font) {
    if (_font.Get() == font) return;
    _font = font;
    // Another font affects the material as well as the glyphs, so both are marked.
    Mark(DirtyFlags::All);
}

void TextLabel::SetText(const std::string& text) {
    if (_text == text) return;
    _text = text;
    // Layout works on code points and not on bytes: "é" is two bytes in UTF-8 but one entry here.
    Engine::Utf8::Decode(_text, _codepoints);
    // The serial stands for the text in the request key, so RequestCharacters can notice a new
    // text without comparing strings.
    ++_textSerial;
    Mark(DirtyFlags::Mesh);
}

void TextLabel::SetFontSize(int size) {
    if (_fontSize == size) return;
    _fontSize = size;
    Mark(DirtyFlags::Mesh);
}

namespace {
// Stores a different value and says whether it changed.
template <class T>
bool Change(T& field, const T& value) {
    // A NaN float never equals itself, so it counts as a change every time.
    if (field == value) return false;
    field = value;
    return true;
}
} // namespace

void TextLabel::SetHorizontal(HorizontalAlignment value) {
    if (Change(_horizontal, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetVertical(VerticalAlignment value) {
    if (Change(_vertical, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetSpacingX(int value) {
    if (Change(_spacingX, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetSpacingY(int value) {
    if (Change(_spacingY, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetMaxWidth(int value) {
    // Clamped before the comparison, so -5 on a stored 0 is no change and causes no rebuild.
    if (Change(_maxWidth, std::max(0, value))) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetMaxHeight(int value) {
    if (Change(_maxHeight, std::max(0, value))) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetBreakDigits(bool value) {
    if (Change(_breakDigits, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetEffect(TextEffect value) {
    if (Change(_effect, value)) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetOutlineSize(float value) {
    // Change stands first so that the value is stored even while no outline is drawn. Only the
    // rebuild is skipped then, and a later SetEffect marks the mesh and picks the value up. The
    // three setters below work alike.
    if (Change(_outlineSize, value) && DrawsOutline()) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetOutlineColor(const Engine::Color& value) {
    if (Change(_outlineColor, value) && DrawsOutline()) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetShadowOffset(const Engine::Vector2& value) {
    if (Change(_shadowOffset, value) && DrawsShadow()) Mark(DirtyFlags::Mesh);
}
void TextLabel::SetShadowColor(const Engine::Color& value) {
    if (Change(_shadowColor, value) && DrawsShadow()) Mark(DirtyFlags::Mesh);
}

void TextLabel::SetColor(const Engine::Color& value) {
    // Opacity marks the material and the other channels mark the mesh, so a pure fade marks no
    // mesh rebuild. Both comparisons need the old colour, which is why it is stored last.
    if (value.a != _color.a) Mark(DirtyFlags::Material);
    if (value.r != _color.r || value.g != _color.g || value.b != _color.b) Mark(DirtyFlags::Mesh);
    _color = value;
}

void TextLabel::SetFxVariant(ShaderVariant value) {
    if (!Change(_fxVariant, value)) return;
    UpdateFxVariant();
}

void TextLabel::SetSortingOrder(int order) {
    // Kept in the field as well, because the renderer may not exist before Awake, which applies it
    // then.
    _sortingOrder = order;
    if (Engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetSortingOrder(order);
}

Engine::MeshRenderer* TextLabel::Renderer() {
    if (!_renderer) _renderer = GetComponent<Engine::MeshRenderer>();
    return _renderer.Get();
}

TextLayoutSettings TextLabel::LayoutSettings() const {
    TextLayoutSettings s;
    s.fontSize = _fontSize;
    s.spacingX = _spacingX;
    s.spacingY = _spacingY;
    s.maxWidth = _maxWidth;
    s.maxHeight = _maxHeight;
    s.breakDigits = _breakDigits;
    // In DownScale the object's scale makes the text fit, so the lines must not also be broken at
    // the maximum width.
    s.breakOnWidth = _rectBind != RectBindMode::DownScale;
    s.horizontal = _horizontal;
    s.vertical = _vertical;
    s.effect = _effect;
    s.outlineSize = _outlineSize;
    s.outlineColor = _outlineColor;
    s.shadowOffset = _shadowOffset;
    s.shadowColor = _shadowColor;
    s.color = _color;
    return s;
}

// ---------------------------------------------------------------------------------------
// Wrapping, size and mesh
// ---------------------------------------------------------------------------------------

std::optional<TextLabelInfo> TextLabel::GetWrappedText() {
    Engine::Font* font = _font.Get();
    if (!font || _codepoints.empty()) return std::nullopt;
    // Asked for before wrapping, because the layout takes its measurements from glyphs the font
    // can answer.
    RequestCharacters(false);
    return TextLabelLayout::Wrap(_codepoints, FontGlyphSource(*font, _fontSize), LayoutSettings());
}

Engine::Vector2 TextLabel::Size() {
    // A size of (0, 0) stands for not measured yet. The text is then wrapped for its size alone,
    // without building a mesh.
    if (_size.x == 0.0f && _size.y == 0.0f) {
        if (Engine::Font* font = _font.Get()) {
            std::optional<TextLabelInfo> info = GetWrappedText();
            const FontGlyphSource source(*font, _fontSize);
            // An empty text gives no wrap result, and SizeOf is then called with null and the line
            // metrics alone.
            _size = TextLabelLayout::SizeOf(info ? &*info : nullptr, TextLabelLayout::LineMetrics(source, LayoutSettings()));
        }
    }
    return _size;
}

void TextLabel::RebuildMesh() {
    Engine::Font* font = _font.Get();
    // The mesh is created once and refilled on later rebuilds, so the filter needs it set only
    // here.
    if (!_mesh) {
        Engine::Mesh* mesh = Engine::Mesh::Create(GetGameObject() ? GetGameObject()->Name() : std::string());
        mesh->MarkDynamic();
        _mesh = mesh;
        if (auto* filter = GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    }
    // Does nothing when the same request was already made or when the font is just reporting a
    // rebuilt atlas.
    RequestCharacters(false);
    UpdateMaterial();
    ++_rebuildCount;
    _missingGlyphs = false;
    if (font) {
        const CountingFontSource source(*font, _fontSize);
        const TextLayoutSettings settings = LayoutSettings();
        std::optional<TextLabelInfo> info = TextLabelLayout::Wrap(_codepoints, source, settings);
        if (!TextLabelLayout::BuildMesh(info ? &*info : nullptr, source, settings, _meshData))
            Engine::Debug::LogError("Text Label: the text is too long to draw", this);
        // Remembered for UpdateView, which builds the mesh again after its next request for
        // characters.
        _missingGlyphs = source.misses > 0;
    } else {
        // Without a font the data is emptied, so the mesh filled below draws nothing and does not
        // keep the old text.
        _meshData.Clear();
    }
    _size = _meshData.size;

    Engine::Mesh& mesh = *_mesh;
    // Emptied first, since the old triangles could point past the end of a shorter vertex list.
    // For the same reason the vertices go in before the triangles.
    mesh.Clear();
    mesh.SetVertices(std::span<const Engine::Vector3>(_meshData.positions));
    mesh.SetTriangles(std::span<const int>(_meshData.triangles));
    mesh.SetColors(std::span<const Engine::Color>(_meshData.colors));
    mesh.SetUv(std::span<const Engine::Vector2>(_meshData.uvs));
    mesh.SetNormals(std::span<const Engine::Vector3>(_meshData.normals));
    // Raised last, so listeners find the new size and the filled mesh.
    if (_onRebuilded.HasSubscribers()) _onRebuilded.Invoke(this);
}

// ---------------------------------------------------------------------------------------
// View update
// ---------------------------------------------------------------------------------------

bool TextLabel::RequestCharacters(bool force) {
    Engine::Font* font = _font.Get();
    // Inside the font's rebuilt notification the glyphs are not asked for: a request could
    // rebuild the atlas again and notify again from within.
    if (!font || _inFontRebuild) return false;
    // Font, text, size and glyph revision together identify a request; as long as all four match
    // the last one, the font is not asked again. This keeps the call made every frame cheap.
    const RequestKey key{font, _textSerial, _fontSize, font->GlyphRevision()};
    if (!force && key == _requested) return false;
    font->RequestCharactersInTexture(_text, _fontSize);
    // The request may have started the atlas again (a new revision): keep what holds now.
    _requested = RequestKey{font, _textSerial, _fontSize, font->GlyphRevision()};
    return true;
}

void TextLabel::UpdateView(bool requestCharacters) {
    // Returns before the flags are cleared, so changes made without a font wait until one is set.
    if (!_font) return;
    // A mesh built while some of its glyphs were not in the atlas is built again once they
    // have been asked for.
    if (requestCharacters && RequestCharacters(false) && _missingGlyphs) Mark(DirtyFlags::Mesh);
    if (_dirty & DirtyFlags::Material) UpdateMaterial();
    if (_dirty & DirtyFlags::Mesh) {
        RebuildMesh();
        if (_rectBind == RectBindMode::DriveSize) {
            if (Engine::RectTransform* rect = rectTransform()) {
                rect->SetSizeDelta(_size);
                Engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
            }
        } else if (_rectBind == RectBindMode::DownScale) {
            // Every character, spaces included, estimated one font size wide; a width of 0
            // shrinks a text to the smallest scale, 0.1. An empty text has nothing to shrink:
            // scale 1.
            const double estimate = static_cast<double>(_codepoints.size()) * static_cast<double>(_fontSize);
            double scale = 1.0;
            // 20 characters at size 30 are estimated at 600; a maximum width of 300 gives 0.5. A
            // maximum of 30 gives 0.05, which is raised to 0.1, and one of 900 gives 1.5, which is
            // cut to 1, so text is never enlarged.
            if (estimate > 0.0) scale = std::clamp(static_cast<double>(std::max(_maxWidth, 0)) / estimate, 0.1, 1.0);
            const auto s = static_cast<float>(scale);
            Engine::Transform* t = CachedTransform();
            t->SetLocalScale(Engine::Vector3(s, s, s));
            const Engine::Vector3 position = t->LocalPosition();
            // Computed from the start position and not from the current one, so repeated updates
            // do not shrink it further: a start y of 40 at scale 0.5 gives 20 each time.
            t->SetLocalPosition(Engine::Vector3(position.x, s * _startYPosition, position.z));
            if (HasRectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
        }
    }
    _dirty = DirtyFlags::None;
}

void TextLabel::ForceRebuildAndUpdate() {
    // Set before the font check, so that without a font the full update stays pending.
    _dirty = DirtyFlags::All;
    if (!_font) return;
    // The forced request goes to the font even if nothing changed. UpdateView then gets false,
    // because the characters have just been asked for.
    RequestCharacters(true);
    UpdateView(false);
}

void TextLabel::Update() { UpdateView(true); }

void TextLabel::OnFontTextureRebuilt(Engine::Font* font) {
    // The event is shared by all fonts, so reports about other fonts are dropped here.
    if (!font || font != _font.Get()) return;
    // The glyphs may have moved within the atlas, which makes the texture coordinates in the mesh
    // stale.
    Mark(DirtyFlags::Mesh);
    // The earlier value is put back at the end, so a nested notification does not lift the guard
    // of the outer one.
    const bool outer = _inFontRebuild;
    _inFontRebuild = true;
    UpdateView(false);
    _inFontRebuild = outer;
}

// ---------------------------------------------------------------------------------------
// Rect binding
// ---------------------------------------------------------------------------------------

void TextLabel::SetRectBind(RectBindMode mode) {
    if (mode == _rectBind) return;
    // Checked before anything is changed, so a refused mode leaves the old binding whole.
    if (mode != RectBindMode::None && !HasRectTransform()) {
        Engine::Debug::LogError(kNoRectTransform, GetGameObject());
        return;
    }
    if (_rectBind == RectBindMode::DriveSize) _tracker.Clear();
    // Stored before HandleRectSize is called, because that method chooses its direction by the
    // mode.
    _rectBind = mode;
    if (mode == RectBindMode::FitIn || mode == RectBindMode::DownScale) {
        // Marked even if the limits turn out the same, since the mode itself decides whether lines
        // break on width.
        Mark(DirtyFlags::Mesh);
        HandleRectSize();
        return;
    }
    // None and DriveSize take no limits from the rectangle, so those left by an earlier mode are
    // removed. In DriveSize the unlimited text then sets the rectangle's size.
    SetMaxWidth(0);
    SetMaxHeight(0);
    if (mode == RectBindMode::DriveSize) {
        Engine::RectTransform* rect = rectTransform();
        _tracker.Add(this, rect, Engine::DrivenTransformProperties::SizeDelta);
        HandleRectSize();
        Engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

void TextLabel::OnRectTransformDimensionsChange() {
    Cairn::SceneComponentWrapper::OnRectTransformDimensionsChange();
    HandleRectSize();
}

void TextLabel::HandleRectSize() {
    if (_rectBind == RectBindMode::None || !HasRectTransform()) return;
    Engine::RectTransform* rect = rectTransform();
    // In DriveSize the size flows from the text to the rectangle; in the other modes below it
    // flows from the rectangle to the limits.
    if (_rectBind == RectBindMode::DriveSize) {
        rect->SetSizeDelta(Size());
        return;
    }
    const Engine::Rect area = rect->GetRect();
    // Truncated toward zero and kept in int range; NaN counts as 0.
    const auto toInt = [](float v) {
        if (!(v > 0.0f)) return 0;
        // 2147483520 is the largest float that still fits an int, and converting a larger one
        // would be undefined behaviour. A width of 120.9 becomes 120.
        return v >= 2147483520.0f ? 2147483647 : static_cast<int>(v);
    };
    SetMaxWidth(toInt(area.width));
    SetMaxHeight(toInt(area.height));
    // Applies the new limits at once instead of at the next frame.
    Update();
}

// ---------------------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------------------

void TextLabel::Awake() {
    // The label draws through a mesh filter and a mesh renderer of its own object.
    if (!GetComponent<Engine::MeshFilter>()) GetGameObject()->AddComponent<Engine::MeshFilter>();
    if (!GetComponent<Engine::MeshRenderer>()) GetGameObject()->AddComponent<Engine::MeshRenderer>();
    if (Engine::MeshRenderer* renderer = Renderer()) renderer->SetSortingOrder(_sortingOrder);
    // The event belongs to the font class and outlives the label, so OnDestroy has to remove this
    // handler. The label serves as its key.
    Engine::Font::TextureRebuilt() +=
        Engine::Event<Engine::Font*>::DelegateType::Keyed(this, [this](Engine::Font* font) { OnFontTextureRebuilt(font); });
}

void TextLabel::Start() { UpdateFxVariant(); }

void TextLabel::OnDestroy() {
    // The key identifies the handler, so the empty body need not match the one added in Awake.
    Engine::Font::TextureRebuilt() -= Engine::Event<Engine::Font*>::DelegateType::Keyed(this, [](Engine::Font*) {});
    // The label created this mesh in RebuildMesh and so destroys it itself.
    if (Engine::Mesh* mesh = _mesh.Get()) Engine::Object::Destroy(mesh);
    Engine::Material* material = CurrentMaterial();
    if (material && !ContainMaterial(material)) DestroyMaterial(material);
    _tracker.Clear();
}

// ---------------------------------------------------------------------------------------
// Tween target
// ---------------------------------------------------------------------------------------

Engine::Vector3 TextLabel::Scale() const { return CachedTransform()->LocalScale(); }
void TextLabel::SetScale(const Engine::Vector3& value) { CachedTransform()->SetLocalScale(value); }
Engine::Vector3 TextLabel::Position() const { return CachedTransform()->Position(); }
void TextLabel::SetPosition(const Engine::Vector3& value) { CachedTransform()->SetPosition(value); }
Engine::Vector3 TextLabel::LocalPosition() const { return CachedTransform()->LocalPosition(); }
void TextLabel::SetLocalPosition(const Engine::Vector3& value) { CachedTransform()->SetLocalPosition(value); }
Engine::Vector3 TextLabel::Rotation() const { return CachedTransform()->EulerAngles(); }
void TextLabel::SetRotation(const Engine::Vector3& value) { CachedTransform()->SetEulerAngles(value); }
Engine::Vector3 TextLabel::LocalRotation() const { return CachedTransform()->LocalEulerAngles(); }
void TextLabel::SetLocalRotation(const Engine::Vector3& value) { CachedTransform()->SetLocalEulerAngles(value); }

Engine::Vector2 TextLabel::Dimensions() const {
    Engine::Debug::LogWarning(Engine::Format("Dimensions is not supported by unspecified TweenTarget component on game object {0}",
                                             GetGameObject()->Name()),
                              GetGameObject());
    // Callers get a zero vector; the extent of the text comes from Size instead.
    return Engine::Vector2(0.0f, 0.0f);
}

void TextLabel::SetDimensions(const Engine::Vector2&) {
    Engine::Debug::LogWarning(Engine::Format("Dimensions is not supported by unspecified TweenTarget component on game object {0}",
                                             GetGameObject()->Name()),
                              GetGameObject());
}

// Reads the state including the parents, while SetVisible changes only the label's own object:
// under an inactive parent, SetVisible(true) still leaves this false.
bool TextLabel::Visible() const { return GetGameObject()->ActiveInHierarchy(); }
void TextLabel::SetVisible(bool value) { GetGameObject()->SetActive(value); }

void TextLabel::RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode) {
    // Filed under this label as the target, which is how the stop methods below find its tweens
    // and leave those of other targets running.
    Tween::TweenManager::Instance().AddTween(this, std::move(tween), timeMode);
}

void TextLabel::StopTween(const Tween::BaseTween* tween) { Tween::TweenManager::Instance().RemoveTween(this, tween); }
void TextLabel::StopTween(int tag) { Tween::TweenManager::Instance().RemoveTween(this, tag); }
void TextLabel::StopAllTweens() { Tween::TweenManager::Instance().RemoveTarget(this); }
