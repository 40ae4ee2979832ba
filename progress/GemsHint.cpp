/*
 * Builds the gems bubble in code and drives it frame by frame through a small state machine. Show
 * sets the text, time and callback and starts the opening; Update then moves the state from
 * showing to staying to hiding and back to idle, where the callback runs. Both animations share
 * one progress value from 0 to 1, and each start resets it and records the current position, from
 * which the slide is computed.
 */
#include "progress/GemsHint.h"

#include <algorithm>
#include <utility>

#include "animation/eases/EaseEquations.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "ui/Localized.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace Korrimond {

namespace {

constexpr float BUBBLE_HEIGHT = 150.0f;
constexpr float TEXT_SCALE_MIN = 0.1f;
constexpr int TEXT_FONT_SIZE = 44;
constexpr const char* TEXT_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color BACK_COLOR(0.16f, 0.18f, 0.25f, 0.96f);

void BuildGemsHint(Engine::GameObject& root) {
    auto* hint = root.AddComponent<GemsHint>();
    // A root without a RectTransform keeps its size; the rest is still built.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(root.GetTransform()))
        rect->SetSizeDelta(Engine::Vector2(GemsHint::W_MAX, BUBBLE_HEIGHT));

    Engine::GameObject* back = Engine::GameObject::CreateUI("Back");
    back->GetTransform()->SetParent(root.GetTransform(), false);
    auto* sprite = back->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(Ui::WidgetSprite("frame"));
    sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // Starts at the closed width, matching the first frame of AnimateIn.
    sprite->SetSize(Engine::Vector2(GemsHint::W_MIN, BUBBLE_HEIGHT));
    sprite->SetColor(BACK_COLOR);
    hint->_back = sprite;

    Engine::GameObject* text = Engine::GameObject::CreateUI("Text");
    text->GetTransform()->SetParent(root.GetTransform(), false);
    // In front of the back.
    text->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(text->GetTransform()))
        rect->SetSizeDelta(Engine::Vector2(GemsHint::W_MAX - 60.0f, BUBBLE_HEIGHT));
    auto* label = text->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(TEXT_FONT));
    label->SetFontSize(TEXT_FONT_SIZE);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    // Alpha 0 keeps the text invisible until the opening fades it in.
    label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    hint->_textLabel = label;
    auto* localiser = text->AddComponent<Localized>();
    localiser->_label = label;
    hint->_localiser = localiser;
}

} // namespace

void GemsHint::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildGemsHint, true); }

// Stays null when the transform is not a RectTransform; the bubble then does not slide, but its
// timing and callback still run.
void GemsHint::Awake() { _transform = dynamic_cast<Engine::RectTransform*>(GetTransform()); }

void GemsHint::Show(const std::string& key, float stayFor, std::function<void()> callback) {
    if (Localized* localiser = _localiser.Get()) localiser->SetLocalizationKey(key);
    _stayFor = stayFor;
    // Replaces a callback still waiting from an earlier Show, which then never runs.
    _callback = std::move(callback);
    AnimateIn();
}

void GemsHint::AnimateIn() {
    // Reading the position afresh lets a bubble caught in mid-slide go on from there without a
    // jump.
    if (Engine::RectTransform* rect = _transform.Get()) _startedPos = rect->AnchoredPosition();
    SetWidth(W_MIN);
    SetText(TEXT_SCALE_MIN, 0.0f);
    _state = STATE_SHOWING;
    _animation = 0.0f;
}

void GemsHint::AnimateOut() {
    _state = STATE_HIDING;
    _animation = 0.0f;
    if (Engine::RectTransform* rect = _transform.Get()) _startedPos = rect->AnchoredPosition();
}

void GemsHint::SetWidth(float width) {
    // Only the width changes; the height is read back from the sprite.
    if (Engine::SpriteRenderer* back = _back.Get()) back->SetSize(Engine::Vector2(width, back->Size().y));
}

void GemsHint::SetText(float scaleX, float alpha) {
    TextLabel* label = _textLabel.Get();
    if (!label) return;
    Engine::Vector3 scale = label->GetTransform()->LocalScale();
    // Only x is scaled, so the text widens with the back and keeps its height.
    scale.x = scaleX;
    label->GetTransform()->SetLocalScale(scale);
    Engine::Color color = label->Color();
    color.a = alpha;
    label->SetColor(color);
}

void GemsHint::Update() {
    if (_state == STATE_IDLE) return;
    const float dt = Engine::Time::DeltaTime();
    if (_state == STATE_STAYING) {
        _stayFor -= dt;
        // A time of zero or less still stays until the next update, since the check comes only
        // here.
        if (_stayFor > 0.0f) return;
        // Runs on into the code below, so the first closing step is taken in this same frame.
        AnimateOut();
    }
    // The factor 2 makes each animation last half a second: at 0.1 s per frame it takes five
    // frames. The cap keeps a long frame from overshooting the end values.
    _animation = std::min(1.0f, _animation + 2.0f * dt);
    Engine::RectTransform* rect = _transform.Get();
    if (_state == STATE_SHOWING) {
        // The bubble slides all the way and opens in the second half.
        const float g = 2.0f * std::clamp(_animation - 0.5f, 0.0f, 1.0f);
        // The easing takes a start and a change, not an end. At _animation 0.75, g is 0.5 and the
        // cubic ease-out 0.875, so the width is 106 + 714 * 0.875 = 730.75.
        SetWidth(Ease::Cubic::EaseOut(g, W_MIN, W_MAX - W_MIN, 1.0f));
        SetText(Ease::Cubic::EaseOut(g, TEXT_SCALE_MIN, 1.0f - TEXT_SCALE_MIN, 1.0f), Ease::Cubic::EaseOut(g, 0.0f, 1.0f, 1.0f));
        if (rect)
            rect->SetAnchoredPosition(Engine::Vector2(Ease::Cubic::EaseOut(_animation, _startedPos.x, _moveBy.x, 1.0f),
                                                      Ease::Cubic::EaseOut(_animation, _startedPos.y, _moveBy.y, 1.0f)));
    } else {
        // It closes in the first half while it leaves to the right.
        const float g = std::clamp(2.0f * _animation, 0.0f, 1.0f);
        // The change is negative, so the width shrinks from 820 to 106 and stays there once
        // _animation passes 0.5.
        SetWidth(Ease::Cubic::EaseIn(g, W_MAX, W_MIN - W_MAX, 1.0f));
        SetText(Ease::Cubic::EaseIn(g, 1.0f, TEXT_SCALE_MIN - 1.0f, 1.0f), Ease::Cubic::EaseIn(g, 1.0f, -1.0f, 1.0f));
        const Game* game = Game::Instance();
        const float right = game ? game->ScreenCoords().XMax() : 0.0f;
        // The screen's right edge is used as the distance to travel, added to the starting x.
        // Without a game it is 0, and the bubble closes in place.
        if (rect) rect->SetAnchoredPosition(Engine::Vector2(Ease::Cubic::EaseIn(_animation, _startedPos.x, right, 1.0f), _startedPos.y));
    }
    if (_animation < 1.0f) return;
    if (_state == STATE_SHOWING) {
        _state = STATE_STAYING;
        return;
    }
    // Idle before the callback, so that it may show the bubble again.
    _state = STATE_IDLE;
    // Moved to a local first, because the callback may call Show, which stores a new one in the
    // member. The explicit clearing is needed since a moved-from std::function has an unspecified
    // content.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

} // namespace Korrimond
