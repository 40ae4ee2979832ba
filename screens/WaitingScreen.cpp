/*
 * Builds the waiting overlay in code and drives it from fade-in to fade-out. The builder creates
 * the sprites, text, dots and tap area and stores references to them on the screen component; the
 * animation methods work through those references. A shared state record links the static entry
 * points to the live screen: AnimateIn enters the screen there, AnimateOut or OnDestroy takes it
 * out, and AlertAndHide looks there to decide between showing a message and keeping it. AnimateIn
 * ends by delivering a kept message. SetText turns a waiting screen into a closable one by setting
 * the flag that OnCloseTapped checks.
 */
#include "screens/WaitingScreen.h"

#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/actions/PositionActions.h"
#include "animation/actions/ScaleActions.h"
#include "animation/eases/EaseExponential.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "animation/tweens/Union.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "screens/startup/SplashSprites.h"
#include "ui/Button.h"
#include "ui/ButtonWaiter.h"
#include "ui/EventArgs.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
// The alpha of 0.92 is also where the fade-in ends: AnimateIn reads it back from the sprite before
// setting it to 0, so a change here carries through.
const Engine::Color DIM_COLOR(0.05f, 0.04f, 0.10f, 0.92f);
const Engine::Color RING_COLOR(0.86f, 0.84f, 1.0f, 1.0f);
// The layout on the 1080 by 1920 reference canvas.
constexpr float LOGO_Y = 180.0f;
constexpr float TEXT_Y = -90.0f;
constexpr float DOTS_Y = -190.0f;
// Covers any screen the canvas scaler can give.
constexpr float COVER_SIZE = 6000.0f;

// The screen's statics: the screen that is in, and a final message waiting for one.
struct WaitingState {
    // Set as soon as the in-animation starts and cleared when the out-animation starts, so a
    // screen that is still loading or already leaving does not count.
    Engine::Ref<WaitingScreen> active;
    std::string cachedMessage;
    std::function<void()> cachedCallback;
    // A flag of its own, because an empty message and a null callback are both valid things to
    // keep.
    bool cached = false;
};

WaitingState& State() { return Engine::ServiceState<WaitingState>(); }

using Sprites = Tween::SpriteRendererTargetExtension;

// A sprite drawn at `size` units (none: its own size), at scale 1.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const char* name, Engine::Sprite* sprite, float y,
                                  float size, const Engine::Color& color) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    // A size of 0 leaves draw mode and size alone, which is how the dots keep the sprite's own
    // size. With 420 the sprite is drawn 420 by 420 while the transform's scale is left free for
    // FlyIn to animate.
    if (size > 0.0f) {
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer->SetSize(Engine::Vector2(size, size));
    }
    renderer->SetColor(color);
    return renderer;
}

// Every reference the screen uses later is filled in here; a method that finds one null skips that
// part.
void BuildWaitingScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(WaitingScreen::SCENE_NAME);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* screen = root->AddComponent<WaitingScreen>();
    screen->Reset();
    Engine::Transform* parent = root->GetTransform();

    screen->_frame = AddSprite(parent, "Frame", SplashSprites::Sprite("square"), 0.0f, COVER_SIZE, DIM_COLOR);
    // Ring and logo share the centre at 180: 420 against 300 units leaves 60 units around the
    // logo, and the ring's lower edge at -30 stays above the text centred at -90.
    screen->_logoTitle = AddSprite(parent, "LogoTitle", SplashSprites::Sprite("logoFrame"), LOGO_Y, 420.0f, RING_COLOR);
    screen->_logoIcon = AddSprite(parent, "LogoIcon", SplashSprites::Sprite("logo"), LOGO_Y, 300.0f, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

    Engine::GameObject* textObject = Engine::GameObject::CreateUI("Text");
    textObject->GetTransform()->SetParent(parent, false);
    textObject->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, TEXT_Y, 0.0f));
    auto* text = textObject->AddComponent<TextLabel>();
    text->SetFont(Engine::Font::Load(LABEL_FONT));
    text->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    text->SetFontSize(56);
    text->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    text->SetVertical(TextLabel::VerticalAlignment::Center);
    text->SetText(Engine::LocalizationManager::TextOrKey(WaitingScreen::TEXT_KEY));
    screen->_text = text;

    // Four dots running across 160 units, one after another.
    Engine::GameObject* dots = Engine::GameObject::Create("Waiter");
    dots->GetTransform()->SetParent(parent, false);
    dots->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, DOTS_Y, 0.0f));
    auto* waiter = dots->AddComponent<ButtonWaiter>();
    for (int i = 0; i < 4; ++i)
        waiter->Dots.emplace_back(AddSprite(dots->GetTransform(), "Dot", Ui::WidgetSprite("dot"), 0.0f, 0.0f,
                                            Engine::Color(1.0f, 1.0f, 1.0f, 1.0f)));
    waiter->Curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    waiter->Delay = 0.15f;
    waiter->Width = 160.0f;
    waiter->AnimationTime = 1.2f;
    // The dots start switched off; AnimateIn turns them on after the dimming, unless a final
    // message has arrived by then.
    dots->SetActive(false);
    screen->_waiter = waiter;

    // The whole screen is the tap area.
    Engine::GameObject* closeArea = Engine::GameObject::CreateUI("CloseButton");
    closeArea->GetTransform()->SetParent(parent, false);
    auto* collider = closeArea->AddComponent<Engine::BoxCollider2D>();
    // Centred on the root, 6000 units reach 3000 each way, well past the 540 by 960 of half a
    // reference canvas.
    collider->SetSize(Engine::Vector2(COVER_SIZE, COVER_SIZE));
    collider->SetIsTrigger(true);
    auto* button = closeArea->AddComponent<Button>();
    button->Collider = collider;
    button->DisableSfx = true;
    screen->_closeButton = button;
}

float Alpha(const Engine::SpriteRenderer* sprite) { return sprite->GetColor().a; }

// Changes the alpha alone, so the tint given at build time survives the fades.
void SetAlpha(Engine::SpriteRenderer* sprite, float alpha) {
    Engine::Color color = sprite->GetColor();
    color.a = alpha;
    sprite->SetColor(color);
}

// Eases a tween so that it starts fast and settles slowly, for parts that come in. As a template
// it takes the pointer of any concrete tween type and moves it into the wrapper.
template <class T>
std::shared_ptr<Tween::EaseExponentialOut> Out(std::shared_ptr<T> tween) {
    return std::make_shared<Tween::EaseExponentialOut>(std::move(tween));
}

// The opposite easing, slow at first and fastest at the end, for parts that leave.
template <class T>
std::shared_ptr<Tween::EaseExponentialIn> In(std::shared_ptr<T> tween) {
    return std::make_shared<Tween::EaseExponentialIn>(std::move(tween));
}

// The moves below count in the canvas's own units: the canvas is placed in front of its camera
// (and scaled to it) only after the in-animation has started, so world positions noted then
// would not hold.

// A logo part comes in from `rise` units above its place at scale 1.5, after `wait` seconds.
void FlyIn(Engine::SpriteRenderer* sprite, float rise, float wait) {
    if (!sprite) return;
    // Alpha and place are read before they are overwritten, since they are the targets the tween
    // returns to. The icon, for instance, is built at y 180, jumps to 330, waits 0.2 s and is back
    // at 180 after 0.7 s.
    const float alpha = Alpha(sprite);
    Engine::Transform* transform = sprite->GetTransform();
    const Engine::Vector3 position = transform->LocalPosition();
    // The start pose is set right away and not by the tween, so that the part stays invisible
    // during its delay.
    SetAlpha(sprite, 0.0f);
    transform->SetLocalPosition(position + Engine::Vector3(0.0f, rise, 0.0f));
    transform->SetLocalScale(Engine::Vector3(1.5f, 1.5f, 1.5f));
    Sprites::RunTween(sprite, std::make_shared<Tween::Sequence>(
                                  std::make_shared<Tween::Delay>(wait),
                                  std::make_shared<Tween::Union>(
                                      Out(std::make_shared<Tween::OpacityTo>(alpha, 0.5f)),
                                      Out(std::make_shared<Tween::ScaleTo>(1.0f, 0.5f)),
                                      Out(std::make_shared<Tween::PositionTo>(position, 0.5f, Engine::Space::Self)))));
}

// A logo part fades, grows a little and flies 600 units up.
void FlyOut(Engine::SpriteRenderer* sprite) {
    if (!sprite) return;
    const Engine::Vector3 position = sprite->GetTransform()->LocalPosition();
    // The fade takes 0.4 s and the flight 0.5 s, so the part is out of sight before it stops, for
    // a logo part at 180 + 600 = 780.
    Sprites::RunTween(sprite, std::make_shared<Tween::Union>(
                                  In(std::make_shared<Tween::OpacityTo>(0.0f, 0.4f)),
                                  In(std::make_shared<Tween::ScaleTo>(1.05f, 0.5f)),
                                  In(std::make_shared<Tween::PositionTo>(position + Engine::Vector3(0.0f, 600.0f, 0.0f), 0.5f,
                                                                         Engine::Space::Self))));
}

} // namespace

void WaitingScreen::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildWaitingScene); }

// The two transition types leave the motion to this class's own AnimateIn and AnimateOut.
void WaitingScreen::Show() {
    Cairn::WaitScreen::Show<WaitingScreen, Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>();
}

void WaitingScreen::Hide() { Cairn::WaitScreen::Hide<WaitingScreen>(); }

WaitingScreen* WaitingScreen::Active() { return State().active.Get(); }

void WaitingScreen::AlertAndHide(const std::string& message, std::function<void()> callback) {
    WaitingState& state = State();
    // Emptying the cache here keeps an older message from turning up on a later screen. `message`
    // must not refer to the cached string itself, because clear() would empty it before SetText
    // reads it.
    if (WaitingScreen* active = state.active.Get()) {
        state.cachedMessage.clear();
        state.cachedCallback = nullptr;
        state.cached = false;
        active->SetText(message, std::move(callback));
        return;
    }
    // There is one slot only: a callback replaced here is dropped without being run.
    state.cachedMessage = message;
    state.cachedCallback = std::move(callback);
    state.cached = true;
}

void WaitingScreen::Start() {
    Cairn::WaitScreen::Start();
    if (Engine::Canvas* canvas = ResolveCanvas())
        if (Game* game = Game::Registered()) canvas->SetWorldCamera(game->DialogCamera.Get());
    // Keyed by this screen so that OnDestroy can take the handler off again; the lambda holds a
    // bare `this`, so it must not outlive the screen.
    if (Button* button = _closeButton.Get())
        button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [this](Button*, const EventArgs&) { OnCloseTapped(); }));
}

void WaitingScreen::OnDestroy() {
    // Removal goes by the key, so the empty lambda only fills the handler's place.
    if (Button* button = _closeButton.Get())
        button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](Button*, const EventArgs&) {}));
    WaitingState& state = State();
    // Only its own entry is cleared: if another screen has come in since, that one stays active.
    if (state.active.Get() == this) state.active = nullptr;
    Cairn::WaitScreen::OnDestroy();
}

void WaitingScreen::OnCloseTapped() {
    // The handler is bound from Start on, so this flag is what holds taps back during the wait.
    if (!_canCloseByTap) return;
    Hide();
    if (_callback) _callback();
}

void WaitingScreen::SetWaiterVisible(bool visible) {
    if (ButtonWaiter* waiter = _waiter.Get()) waiter->GetGameObject()->SetActive(visible);
}

void WaitingScreen::SetText(const std::string& message, std::function<void()> callback) {
    // Flag and callback are set before the label is looked up, so a tap can close the screen at
    // once, even during the fade or with no label.
    _canCloseByTap = true;
    _callback = std::move(callback);
    SetWaiterVisible(false);
    TextLabel* label = _text.Get();
    if (!label) return;
    // The swap runs 0.3 s later, so it keeps a Ref and looks the label up again instead of
    // trusting the raw pointer.
    const Engine::Ref<TextLabel> target(label);
    // An earlier fade must stop first, or its pending swap could write the older text over this
    // one. This also ends the delayed fade-in that AnimateIn started.
    label->StopAllTweens();
    // The text changes at 0.3 s, while the label is invisible, and the new one is fully in at 0.6
    // s.
    label->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::OpacityTo>(0.0f, 0.3f),
                                                      std::make_shared<Tween::InvokeAction<>>([target, message] {
                                                          if (TextLabel* l = target.Get()) l->SetText(message);
                                                      }),
                                                      std::make_shared<Tween::OpacityTo>(1.0f, 0.3f)));
}

void WaitingScreen::AnimateIn(std::function<void()> onCompleted) {
    // Must come first: the AlertAndHide call at the end needs an active screen, or it would put
    // the message straight back into the cache.
    State().active = this;
    const Engine::Ref<WaitingScreen> self(this);
    if (Engine::SpriteRenderer* frame = _frame.Get()) {
        const float alpha = Alpha(frame);
        SetAlpha(frame, 0.0f);
        Sprites::RunTween(frame, std::make_shared<Tween::Sequence>(
                                     Out(std::make_shared<Tween::OpacityTo>(alpha, 0.7f)),
                                     std::make_shared<Tween::InvokeAction<>>([self] {
                                         // A message may have arrived during the 0.7 s of dimming.
                                         // SetText has then hidden the dots, and they must not
                                         // come back.
                                         if (WaitingScreen* screen = self.Get())
                                             if (!screen->_canCloseByTap) screen->SetWaiterVisible(true);
                                     }),
                                     std::make_shared<Tween::InvokeAction<>>([onCompleted] {
                                         if (onCompleted) onCompleted();
                                     })));
    } else {
        // Without a frame there is no dimming to wait for, so the dots and the completion come at
        // once.
        if (!_canCloseByTap) SetWaiterVisible(true);
        if (onCompleted) onCompleted();
    }
    // The ring sets off 0.1 s before the icon and from a lower start, 280 against 330; the icon
    // settles at 0.7 s, together with the dimming.
    FlyIn(_logoIcon.Get(), 150.0f, 0.2f);
    FlyIn(_logoTitle.Get(), 100.0f, 0.1f);
    if (TextLabel* text = _text.Get()) {
        // The text is made invisible at once, waits 0.5 s and is fully in at 0.8 s.
        Engine::Color color = text->Color();
        color.a = 0.0f;
        text->SetColor(color);
        text->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.5f),
                                                         std::make_shared<Tween::OpacityTo>(1.0f, 0.3f)));
    }
    // This stays last: SetText stops the text's tweens, so the fade-in started just above is
    // dropped. The waiting line is then never seen, and the kept message fades in from 0.3 s.
    WaitingState& state = State();
    if (state.cached) {
        // Copies: AlertAndHide clears the cache before it hands the message on.
        const std::string message = state.cachedMessage;
        AlertAndHide(message, state.cachedCallback);
    }
}

void WaitingScreen::AnimateOut(std::function<void()> onCompleted) {
    WaitingState& state = State();
    if (state.active.Get() == this) {
        // Given up before the motion starts, so that a message arriving from now on is kept for
        // the next screen and not shown on one that is leaving.
        state.active = nullptr;
        SetWaiterVisible(false);
    }
    // The dimming waits 0.3 s and fades for 0.5 s, so completion is reported at 0.8 s, after the
    // logo and text have finished their 0.5 s.
    if (Engine::SpriteRenderer* frame = _frame.Get()) {
        Sprites::RunTween(frame, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.3f),
                                                                   In(std::make_shared<Tween::OpacityTo>(0.0f, 0.5f)),
                                                                   std::make_shared<Tween::InvokeAction<>>([onCompleted] {
                                                                       if (onCompleted) onCompleted();
                                                                   })));
    } else if (onCompleted) {
        onCompleted();
    }
    FlyOut(_logoIcon.Get());
    FlyOut(_logoTitle.Get());
    if (TextLabel* text = _text.Get()) {
        // The text leaves downwards while the logo goes up: from -90 it ends at -690.
        text->RunTween(std::make_shared<Tween::Union>(
            In(std::make_shared<Tween::OpacityTo>(0.0f, 0.4f)),
            In(std::make_shared<Tween::PositionTo>(text->GetTransform()->LocalPosition() - Engine::Vector3(0.0f, 600.0f, 0.0f),
                                                   0.5f, Engine::Space::Self))));
    }
}
