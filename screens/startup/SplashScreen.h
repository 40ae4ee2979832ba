// The title page: the root of the scene "Splash". Two logo frames turn in, a fade layer
// clears, the logo, its frame and a glow come in, a wave runs over the title label (its own
// material of the label shader's wave variant, through the floats "_Size", "_WaveSize" and
// "_Progress") and a cloud of background
// shards flies in and drifts. When the wave has run the screen raises OnSplashAnimationEnded.
//
// Entry: SplashScreen::Show() opens the scene through the framework's scene manager with a
// self-animating in-transition; RegisterScene registers the scene. Nothing closes it by
// itself: an out-transition of the scene does.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "framework/scenes/ISelfAnimatible.h"
#include "framework/scenes/SceneScreen.h"

class BackSprites;
class LogoRotate;
class TextLabel;
namespace Engine {
class SpriteRenderer;
}

// The root of the scene "Splash".
class SplashScreen : public Cairn::SceneScreen, public Cairn::ISelfAnimatible {
public:
    static constexpr const char* SCENE_NAME = "Splash";
    static constexpr const char* TITLE_TEXT = "Velmora";

    // Registers the scene "Splash" (built by code). Called at start-up.
    static void RegisterScene();
    // Loads "Splash" with a self-animating in-transition, no data and no completion handler.
    static void Show();
    // Raised (when set) once the label's wave has run; nothing listens by default.
    static std::function<void()>& OnSplashAnimationEnded();

    // Raises OnSplashAnimationEnded when it has a listener.
    void Close();

    // The logo frames turn in, the fade layer clears over 0.75 s (the in-transition completes
    // 2 s later), the glow comes in after 0.5 s and the background shards fade in over 0.6 s.
    void AnimateIn(std::function<void()> onCompleted) override;
    // The logo frames turn out, the frame fades after 1.5 s over 1 s (then the out-transition
    // completes), logo, label, shards and glow fade after 0.5 s, and the shards fly away.
    void AnimateOut(std::function<void()> onCompleted) override;

    // Scene references.
    Engine::Ref<Engine::SpriteRenderer> _frame;
    Engine::Ref<Engine::SpriteRenderer> _fade;
    Engine::Ref<Engine::SpriteRenderer> _logo;
    Engine::Ref<Engine::SpriteRenderer> _quibbet;
    Engine::Ref<TextLabel> _label;
    Engine::Ref<BackSprites> _sprites;
    Engine::Ref<LogoRotate> logoRotate;

protected:
    // The screen's set-up, the canvas on the world camera at plane distance -10, and the
    // label's wave.
    void Start() override;

private:
    Engine::Routine LabelWave();
};
