// The tweens that the lower folders of the framework layer run without knowing the tween
// library: Help's bounces and floating-text flight, and the fade of the framework's
// TransactionScreen. The tween library hands them over at start-up.
#pragma once

namespace Tween {

// Registers the tween library's effects with the framework layer's lower folders.
class FrameworkTweens {
public:
    FrameworkTweens() = delete;

    // Sets Help's effect tweens (Help::SetEffectTweens) and the fade runner of
    // TransactionScreen (TransactionScreen::SetFadeRunner) for the current run. Called by the
    // composition root once the runtime exists, and by test fixtures that play these effects.
    static void Register();
};

} // namespace Tween
