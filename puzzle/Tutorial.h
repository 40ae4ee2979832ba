// The zoom tutorial: an overlay over the match screen that blocks the flat picture's pan and
// zoom while it is shown, then lets the player zoom and closes itself after the first zoom.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class Gameplay;
class Puzzle;
class TransformGestureTarget;
class TutorialFinger;

// The overlay's root component; the root of the template "Prefabs/Tutorial/Tutorial".
class Tutorial : public Engine::MonoBehaviour {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Tutorial/Tutorial";
    // How long the overlay's object stays after it closes.
    static constexpr float DESTROY_DELAY = 0.3f;

    // Opens the overlay under the match screen's transform with the flat puzzle's gesture
    // target (Puzzle::GestureTarget of the screen's Puzzle()) and the close callback. None
    // (logged) without a match screen or the template. A template so that this file needs
    // only the match screen's name.
    template <class MatchScreen>
    static Tutorial* Show(MatchScreen* gameplay, std::function<void()> onClose) {
        if (!gameplay) return ShowOver(nullptr, nullptr, nullptr, std::move(onClose));
        return ShowOver(gameplay, gameplay->GetTransform(), gameplay->Puzzle(), std::move(onClose));
    }
    // Show's work: the overlay under `parent`, blocking the pan and zoom of `puzzle`.
    static Tutorial* ShowOver(Engine::Component* gameplay, Engine::Transform* parent, ::Puzzle* puzzle, std::function<void()> onClose);
    // Registers the template "Prefabs/Tutorial/Tutorial" in the current runtime.
    static void RegisterTemplate();

    // Lets the player zoom: the flat puzzle takes input again and the end of the first
    // gesture that scaled closes the overlay. Once only.
    void ScaleAction();
    // Closes the overlay: stops listening, calls the close callback once and destroys the
    // overlay's object DESTROY_DELAY seconds later.
    void Exit();

    // The layout width of the screen: the width of the background (0 without one).
    float ScreenWidht() const;

    // Template values: the two fingers of the pinch picture (not driven by code), and the
    // seconds after the start at which the template lets the player zoom (below 0: only
    // when ScaleAction is called).
    Engine::Ref<TutorialFinger> _finger1;
    Engine::Ref<TutorialFinger> _finger2;
    float scaleActionDelay = 1.0f;

    // The match screen it was shown over.
    Engine::Component* GameplayScreen() const { return _gameplay.Get(); }
    TransformGestureTarget* GestureTarget() const { return _gestureTarget.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetInput(bool enabled);
    void Unsubscribe();
    Engine::Routine ScaleActionLater(float delay);

    Engine::Ref<Engine::Component> _gameplay;
    Engine::Ref<TransformGestureTarget> _gestureTarget;
    std::function<void()> _onClose;
    bool _subscribed = false;
    bool _closed = false;
};
