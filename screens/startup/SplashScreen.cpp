/*
 * Builds the title page in code and runs its animations. The scene builder creates the sprites,
 * the movers and the label and stores them in the SplashScreen component, whose methods later
 * reach them through these references. AnimateIn and AnimateOut start tweens that run side by side
 * and report completion through a callback. Separately, Start launches the label's wave, which
 * ends in Close, and Close tells the listener kept in the service state that the page has
 * finished.
 */
#include "screens/startup/SplashScreen.h"

#include <cmath>
#include <memory>
#include <utility>

#include "animation/actions/ColorActions.h"
#include "animation/targets/SpriteRendererTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "engine/math/Mathf.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/Game.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "screens/startup/BackMovers.h"
#include "screens/startup/DefaultLoadingSplash.h"
#include "screens/startup/LogoRotate.h"
#include "screens/startup/SplashSprites.h"
#include "ui/Palette.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
constexpr int SHARD_COUNT = 24;
// The layout on the 1080 by 1920 reference canvas.
constexpr float LOGO_Y = 220.0f;
constexpr float LABEL_Y = -300.0f;
// More than three times the canvas's longer side of 1920, so the ground and the fade reach well
// past its edges.
constexpr float COVER_SIZE = 6000.0f;
const Engine::Color BACKGROUND_COLOR(0.09f, 0.08f, 0.19f, 1.0f);
// The builder picks a colour with i % 7, so that divisor has to follow the number of entries here.
const Engine::Color SHARD_COLORS[] = {
    {0.98f, 0.42f, 0.38f, 1.0f}, {1.00f, 0.66f, 0.30f, 1.0f}, {0.99f, 0.86f, 0.36f, 1.0f}, {0.50f, 0.84f, 0.48f, 1.0f},
    {0.30f, 0.72f, 0.90f, 1.0f}, {0.56f, 0.48f, 0.92f, 1.0f}, {0.90f, 0.44f, 0.76f, 1.0f},
};

struct SplashState {
    std::function<void()> onSplashAnimationEnded;
};

using Sprites = Tween::SpriteRendererTargetExtension;

// Adds a square sprite under `parent`. The page's layers are stacked by `order`: -1 the ground, 0
// the shards, 1 the frame, 2 the logo frames, 3 the glow, 4 the logo, 5 the label and 10 the fade
// above them all.
Engine::SpriteRenderer* AddSprite(Engine::Transform* parent, const char* name, Engine::Sprite* sprite,
                                  const Engine::Vector3& position, float size, const Engine::Color& color, int order) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer->SetSize(Engine::Vector2(size, size));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

void BuildSplashScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(SplashScreen::SCENE_NAME);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* screen = root->AddComponent<SplashScreen>();
    screen->Reset();
    Engine::Transform* parent = root->GetTransform();

    // The page's own ground, under everything.
    AddSprite(parent, "Background", SplashSprites::Sprite("square"), Engine::Vector3(), COVER_SIZE, BACKGROUND_COLOR, -1);

    // The shards lie on a spiral around the logo, the later ones farther out.
    Engine::GameObject* cloud = Engine::GameObject::Create("BackSprites");
    cloud->GetTransform()->SetParent(parent, false);
    auto* movers = cloud->AddComponent<BackSprites>();
    for (int i = 0; i < SHARD_COUNT; ++i) {
        // Successive shards lie about 137.5 degrees apart. The radius grows from 330 to 330 + 26 x
        // 23 = 928 and is narrowed in x and stretched in y to suit the upright canvas.
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 330.0f + 26.0f * static_cast<float>(i);
        const Engine::Vector3 home(std::cos(angle) * radius * 0.85f, LOGO_Y * 0.5f + std::sin(angle) * radius * 1.3f, 0.0f);
        // The sizes run 40, 64, 88, 52, 76 and then repeat, so neighbours differ.
        const float size = 40.0f + 12.0f * static_cast<float>((i * 7) % 5);
        Engine::SpriteRenderer* shard = AddSprite(cloud->GetTransform(), "Shard", SplashSprites::Sprite("shard"), home, size,
                                                  SHARD_COLORS[i % 7], 0);
        shard->GetTransform()->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, static_cast<float>((i * 47) % 360)));
        // The place in this list is the index the mover scales its flights by: shard 0 flies in
        // from 1.5 times its home position, shard 23 from 2.65 times. The mover notes the homes in
        // its Start, so the shards are placed while the scene is built.
        movers->_sprites.emplace_back(shard);
    }
    screen->_sprites = movers;

    Engine::SpriteRenderer* frame = AddSprite(parent, "Frame", Ui::WidgetSprite("frame"), Engine::Vector3(0.0f, 60.0f, 0.0f),
                                              0.0f, Engine::Color(0.18f, 0.15f, 0.34f, 0.85f), 1);
    // The frame is not square, so its real size replaces the 0 passed above.
    frame->SetSize(Engine::Vector2(820.0f, 1080.0f));
    screen->_frame = frame;

    auto* rotate = root->AddComponent<LogoRotate>();
    rotate->_frame0 = AddSprite(parent, "LogoFrame0", SplashSprites::Sprite("logoFrame"), Engine::Vector3(0.0f, LOGO_Y, 0.0f),
                                560.0f, Engine::Color(0.80f, 0.76f, 1.0f, 1.0f), 2);
    rotate->_frame1 = AddSprite(parent, "LogoFrame1", SplashSprites::Sprite("logoFrame"), Engine::Vector3(0.0f, LOGO_Y, 0.0f),
                                640.0f, Engine::Color(1.0f, 0.86f, 0.50f, 0.8f), 2);
    rotate->appearTime = 0.8f;
    rotate->afterAppearTime = 3.0f;
    rotate->rotateAngle = 60.0f;
    rotate->beginScale = 0.2f;
    rotate->targetScale = 1.0f;
    screen->logoRotate = rotate;

    // Starts with alpha 0; AnimateIn brings it up.
    screen->_quibbet = AddSprite(parent, "Quibbet", Ui::WidgetSprite("glow"), Engine::Vector3(0.0f, LOGO_Y, 0.0f), 760.0f,
                                 Engine::Color(1.0f, 0.88f, 0.62f, 0.0f), 3);
    screen->_logo = AddSprite(parent, "Logo", SplashSprites::Sprite("logo"), Engine::Vector3(0.0f, LOGO_Y, 0.0f), 400.0f,
                              Engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 4);

    Engine::GameObject* labelObject = Engine::GameObject::CreateUI("Label");
    labelObject->GetTransform()->SetParent(parent, false);
    labelObject->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, LABEL_Y, 0.0f));
    auto* label = labelObject->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    label->SetFontSize(150);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetText(SplashScreen::TITLE_TEXT);
    label->SetSortingOrder(5);
    // The wave's variant gives the label a material of its own, so the wave's floats never
    // reach the other labels of the font.
    label->SetFxVariant(TextLabel::ShaderVariant::AlphaWaveFX);
    screen->_label = label;

    // The cover starts opaque in the clear colour of the loading picture's camera and hides the
    // page until AnimateIn fades it.
    screen->_fade = AddSprite(parent, "Fade", SplashSprites::Sprite("square"), Engine::Vector3(), COVER_SIZE,
                              DefaultLoadingSplash::CLEAR_COLOR, 10);
}

// Waits, fades to `alpha`, then calls `then`. Without a sprite `then` is called at once, so a
// caller waiting for it is not left hanging.
void FadeTo(Engine::SpriteRenderer* sprite, float wait, float alpha, float time, std::function<void()> then = {}) {
    if (!sprite) {
        if (then) then();
        return;
    }
    Sprites::RunTween(sprite, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(wait),
                                                                std::make_shared<Tween::OpacityTo>(alpha, time),
                                                                std::make_shared<Tween::InvokeAction<>>([then = std::move(then)] {
                                                                    if (then) then();
                                                                })));
}

} // namespace

void SplashScreen::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildSplashScene); }

void SplashScreen::Show() {
    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
        scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME));
}

// Answers a reference, so the listener is set by assigning to it. It lives in the service state,
// not in the component.
std::function<void()>& SplashScreen::OnSplashAnimationEnded() {
    return Engine::ServiceState<SplashState>().onSplashAnimationEnded;
}

void SplashScreen::Close() {
    // A copy: the listener may replace itself.
    const std::function<void()> listener = OnSplashAnimationEnded();
    // Only the listener is told; the page does not remove itself here.
    if (listener) listener();
}

void SplashScreen::Start() {
    SceneScreen::Start();
    if (Engine::Canvas* canvas = ResolveCanvas()) {
        if (Game* game = Game::Registered()) canvas->SetWorldCamera(game->WorldCamera.Get());
        canvas->SetPlaneDistance(-10.0f);
    }
    // Started even without a canvas, because the wave's end is what calls Close.
    StartCoroutine(LabelWave());
}

// Sweeps the wave across the label, then closes the page: 1 s of waiting, about 2 s of wave and 1
// s more. Without a label, renderer or material the sweep is skipped and Close comes after about 2
// s.
Engine::Routine SplashScreen::LabelWave() {
    co_await Engine::WaitForSeconds(1.0f);
    TextLabel* label = _label.Get();
    Engine::MeshRenderer* renderer = label ? label->Renderer() : nullptr;
    Engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    if (material) {
        material->SetFloat("_Size", 20.0f);
        material->SetFloat("_WaveSize", 5.0f);
        // The sweep runs from 5 before the text to 5 past its size: a text of size 7 goes from -5
        // to 12. The end is worked out before the loop, which then no longer needs `label`.
        const float end = static_cast<float>(label->Text().size()) + 5.0f;
        float t = 0.0f;
        while (true) {
            const float before = t;
            // Half the frame time per frame takes t from 0 to 1 in 2 s.
            t += Engine::Time::DeltaTime() * 0.5f;
            // The renderer or its material may go with the scene while the wave runs.
            if (Engine::MeshRenderer* alive = _label ? _label->Renderer() : nullptr)
                if (Engine::Material* current = alive->SharedMaterial()) current->SetFloat("_Progress", Engine::Mathf::Lerp(-5.0f, end, t));
            co_await Engine::NextFrame();
            // Tests the value from before the step, so a frame with t at 1 or more has been set
            // and shown before the loop ends.
            if (before >= 1.0f) break;
        }
    }
    co_await Engine::WaitForSeconds(1.0f);
    Close();
}

// The cover clears in 0.75 s and stays for 2 s more, so `onCompleted` comes after 2.75 s, or at
// once when there is no cover. The other tweens run beside it and nothing waits for them.
void SplashScreen::AnimateIn(std::function<void()> onCompleted) {
    if (LogoRotate* rotate = logoRotate.Get()) rotate->RotateIn();
    if (Engine::SpriteRenderer* fade = _fade.Get()) {
        Engine::Color color = fade->GetColor();
        color.a = 1.0f;
        fade->SetColor(color);
        // The target differs from the start in alpha alone, so the cover keeps its colour while it
        // clears.
        Engine::Color clear = color;
        clear.a = 0.0f;
        Sprites::RunTween(fade, std::make_shared<Tween::Sequence>(std::make_shared<Tween::ColorTo>(clear, 0.75f),
                                                                  std::make_shared<Tween::Delay>(2.0f),
                                                                  std::make_shared<Tween::InvokeAction<>>([onCompleted] {
                                                                      if (onCompleted) onCompleted();
                                                                  })));
    } else if (onCompleted) {
        onCompleted();
    }
    FadeTo(_quibbet.Get(), 0.5f, 1.0f, 0.5f);
    if (BackSprites* sprites = _sprites.Get()) {
        // The mover takes only the alpha from this colour, so the shards keep their own colours.
        // They fade in over 0.6 s, during the 1.5 s fly-in.
        sprites->SetColor(Palette::WhiteTransparent);
        sprites->RunTween(std::make_shared<Tween::OpacityTo>(1.0f, 0.6f));
    }
}

// Every part leaves on its own timing, and `onCompleted` hangs on the frame, whose fade is the
// last to end: 1.5 + 1.0 = 2.5 s. The logo and the label are gone after 1.5 s. A longer fade
// elsewhere would be cut off if the page is removed on completion.
void SplashScreen::AnimateOut(std::function<void()> onCompleted) {
    if (LogoRotate* rotate = logoRotate.Get()) rotate->RotateOut();
    FadeTo(_frame.Get(), 1.5f, 0.0f, 1.0f, std::move(onCompleted));
    FadeTo(_logo.Get(), 0.5f, 0.0f, 1.0f);
    if (TextLabel* label = _label.Get())
        label->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.5f),
                                                          std::make_shared<Tween::OpacityTo>(0.0f, 1.0f)));
    if (BackSprites* sprites = _sprites.Get()) {
        // The shards are transparent after 0.5 + 0.7 = 1.2 s, while their flight lasts 2.5 s.
        sprites->RunTween(std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(0.5f),
                                                            std::make_shared<Tween::OpacityTo>(0.0f, 0.7f)));
        sprites->FlyAway();
    }
    // Gone after 1 s, before the logo in front of it.
    FadeTo(_quibbet.Get(), 0.5f, 0.0f, 0.5f);
}
