#include "ui/TextLabel.h"

#include <utility>

#include "animation/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void TextLabel::SetFont(Engine::Font* font) {
    if (_font.Get() == font) return;
    _font = font;
    _meshDirty = true;
}

void TextLabel::SetFontSize(int size) {
    if (_fontSize == size) return;
    _fontSize = size;
    _meshDirty = true;
}

void TextLabel::SetText(const std::string& text) {
    if (_text == text) return;
    _text = text;
    _meshDirty = true;
}

void TextLabel::SetColor(const Engine::Color& value) {
    if (value.r != _color.r || value.g != _color.g || value.b != _color.b) _colorDirty = true;
    if (value.a != _color.a) _alphaDirty = true;
    _color = value;
}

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
    return Engine::Vector2(0.0f, 0.0f);
}

void TextLabel::SetDimensions(const Engine::Vector2& value) {
    Engine::Debug::LogWarning(Engine::Format("Dimensions is not supported by unspecified TweenTarget component on game object {0}",
                                             GetGameObject()->Name()),
                              GetGameObject());
}

bool TextLabel::Visible() const { return GetGameObject()->ActiveInHierarchy(); }
void TextLabel::SetVisible(bool value) { GetGameObject()->SetActive(value); }

void TextLabel::RunTween(std::shared_ptr<Tween::BaseTween> tween, Tween::TimeMode timeMode) {
    Tween::TweenManager::Instance().AddTween(this, std::move(tween), timeMode);
}

void TextLabel::StopTween(const Tween::BaseTween* tween) { Tween::TweenManager::Instance().RemoveTween(this, tween); }
void TextLabel::StopTween(int tag) { Tween::TweenManager::Instance().RemoveTween(this, tag); }
void TextLabel::StopAllTweens() { Tween::TweenManager::Instance().RemoveTarget(this); }
