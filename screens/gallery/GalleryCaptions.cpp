/*
 * Runs the captions of the gallery list. Create makes a caption from its template through one
 * shared helper, and the setters pass text or keys on to the label behind it. A section caption
 * sizes its side bars again whenever its own size changes and once more a frame after Start, while
 * a pack header fades its text and lines with tweens.
 */
#include "screens/gallery/GalleryCaptions.h"

#include <memory>

#include "animation/actions/ColorActions.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/Background.h"
#include "ui/Localized.h"
#include "ui/TextLabel.h"

namespace {

Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

// Null when no template stands under the path or when the made object lacks a T, so callers check
// the result.
template <class T>
T* InstantiateWith(const char* path, Engine::Transform* parent) {
    const Engine::Template* source = Engine::Template::Find(path);
    if (!source) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
    return object ? object->GetComponent<T>() : nullptr;
}

// A sequence of no delay and a fade to the colour's own value at opacity 0 over `time`.
std::shared_ptr<Tween::Sequence> FadeOut(Engine::Color colour, float time) {
    // The other channels stay as they are, so the fade changes opacity without a shift of hue.
    colour.a = 0.0f;
    return std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.0f), std::make_shared<Tween::ColorTo>(colour, time));
}

} // namespace

namespace Korrimond {

// ---- section caption ------------------------------------------------------------------

void CategoryCaption::UpdateSides() {
    Background* background = Background::Instance();
    if (_sideRects.empty() || !background) return;
    Engine::RectTransform* own = AsRect(GetGameObject()->GetTransform());
    const float width = own ? own->GetRect().width : 0.0f;
    // With a layout width of 1080, a caption of 420 and two bars, each gets (1080 - 420 - 180) / 2
    // = 240. The empty check above also keeps the divisor from being zero.
    const float share = (background->Width() - width - 180.0f) / static_cast<float>(_sideRects.size());
    for (const auto& side : _sideRects)
        if (Engine::RectTransform* bar = side.Get()) bar->SetSizeDelta(Engine::Vector2(share, _sideHeight));
}

void CategoryCaption::OnRectTransformDimensionsChange() { UpdateSides(); }

void CategoryCaption::Start() { StartCoroutine(RebuildParentLater()); }

// Waits one frame, sizes the bars, then marks the parent for a new layout, in that order so the
// layout sees the final sizes.
Engine::Routine CategoryCaption::RebuildParentLater() {
    co_await Engine::NextFrame();
    // The background may have come after the caption's size was set.
    UpdateSides();
    if (Engine::RectTransform* parent = AsRect(GetGameObject()->GetTransform()->Parent())) Engine::LayoutRebuilder::MarkLayoutForRebuild(parent);
}

CategoryCaptionContainer* CategoryCaptionContainer::Create(Engine::Transform* parent) {
    return InstantiateWith<CategoryCaptionContainer>(TEMPLATE, parent);
}

void CategoryCaptionContainer::SetLocalizationKey(const std::string& key) {
    if (Localized* caption = _caption.Get()) caption->SetLocalizationKey(key);
}

} // namespace Korrimond

// ---- pack header ----------------------------------------------------------------------

PackCaption* PackCaption::Create(Engine::Transform* parent) { return InstantiateWith<PackCaption>(TEMPLATE, parent); }

void PackCaption::SetHeader(const std::string& text) {
    if (TextLabel* label = textLabel.Get()) label->SetText(text);
}

std::string PackCaption::Header() const {
    TextLabel* label = textLabel.Get();
    return label ? label->Text() : std::string();
}

void PackCaption::SetFadeSprite(float x, float y) {
    if (Engine::SpriteRenderer* sprite = fadeSprite.Get()) sprite->SetSize(Engine::Vector2(x, y));
}

// Each target gets a sequence of its own, built from the colour it has now. The fade sprite is
// left as it is.
void PackCaption::Hide() {
    if (TextLabel* label = textLabel.Get()) label->RunTween(FadeOut(label->Color(), HIDE_TIME));
    for (const auto& line : lineSprites)
        if (Engine::SpriteRenderer* sprite = line.Get())
            Tween::SpriteRendererTargetExtension::RunTween(sprite, FadeOut(sprite->GetColor(), HIDE_TIME));
}
