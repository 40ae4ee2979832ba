// The achievements screen: the full-screen scene "Achievements" that lists every achievement
// as a row (AchievementUIElement) under a title, with a back button. It is opened through a
// self-animating in-transition with no data (or a scene-loaded handler, run when it closes),
// and flies claimed gems through the gems flight the top bar registers.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "animation/animated/AnimatedWithDurationScreen.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/scenes/SceneTransition.h"

class AchievementUIElement;
class Button;
class TextLabel;
struct EventArgs;

// The root of the scene "Achievements". Main thread only.
class AchievementsScreen : public AnimatedWithDurationScreen {
public:
    static constexpr const char* SCENE_NAME = "Achievements";
    static constexpr const char* CELL_TEMPLATE = "Prefabs/Achievements/AchievementsCell";

    // Flies a number of gems from a world position to the gems counter; the first callback
    // runs when the first gem arrives, the second when all have (either may be empty).
    using GemsFlight = std::function<void(int count, Engine::Vector3 from, std::function<void()> onFirstArrival,
                                          std::function<void()> onFinish)>;

    // Registers the scene "Achievements" and the row template (both built by code).
    static void RegisterScene();
    // The top bar's gems flight, registered by the screens at start-up.
    static void SetGemsFlight(GemsFlight flight);
    // Flies the gems through the registered flight; without one no gem flies and
    // `onFirstArrival`, then `onFinish`, run at once, so a claim is never lost.
    static void SpawnGems(int count, Engine::Vector3 from, std::function<void()> onFirstArrival,
                          std::function<void()> onFinish);

    // Keeps a scene-loaded handler given as the data (run when the screen has closed) and
    // sends "mission_menu_open" with the session and match numbers.
    void OnLoaded(const std::any& data) override;
    // Tells the transition at once that the screen is in, opens the fade (touch comes back
    // when it has opened) and creates one row per achievement.
    void AnimateIn(float duration, std::function<void()> onCompleted) override;
    // Locks touch and covers the screen with the fade; covered, the transition hears that
    // the screen is out, the fade opens again and touch comes back.
    void AnimateOut(float duration, std::function<void()> onCompleted) override;
    // The back button: a medium haptic, touch locked, and the scene unloaded through a
    // self-animating out-transition that ends with the kept handler. Once per screen.
    void BackButton_OnPressed();

    const std::vector<Engine::Ref<AchievementUIElement>>& AchievementUiElements() const { return achievementUiElements; }

    // Scene references.
    Engine::Ref<Button> backButton;
    Engine::Ref<Engine::Transform> achievementsContentTransform;
    Engine::Ref<TextLabel> titleLabel;
    // The distance between two rows, from the top one down.
    float rowSpacing = 250.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateRows();
    void OnBackButton(Button* button, const EventArgs& args);

    Cairn::SceneLoadedHandler sceneLoadedHandler;
    std::vector<Engine::Ref<AchievementUIElement>> achievementUiElements;
    bool _rowsCreated = false;
    bool _isClosing = false;
};
