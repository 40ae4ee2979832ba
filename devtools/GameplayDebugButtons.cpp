/*
 * Puts a column of debug buttons on the overlay for as long as a match screen lives. Register
 * gives Gameplay one hook that subscribes a keyed delegate to the overlay's GUI event and one that
 * removes it; each pass in between ends in Draw.
 */
#include "devtools/GameplayDebugButtons.h"

#include "devtools/CustomGUI.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"
#include "progress/achievements/AchievementsManager.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Gameplay.h"
#include "screens/UniversalScreen.h"
#include "ui/Button.h"

void GameplayDebugButtons::Register() {
    Gameplay::SetDebugOverlayHooks(
        [](Gameplay* screen) {
            // The delegate keeps a reference that it resolves on each pass, so a screen that is
            // already gone is skipped.
            Engine::Ref<Gameplay> self(screen);
            CustomGUI::OnDebugGUI() += Engine::Event<>::DelegateType::Keyed(screen, [self] {
                if (Gameplay* match = self.Get()) Draw(*match);
            });
        },
        [](Gameplay* screen) { CustomGUI::OnDebugGUI() -= Engine::Event<>::DelegateType::Keyed(screen, [] {}); });
}

void GameplayDebugButtons::Draw(Gameplay& screen) {
    constexpr float x = 20.0f, width = 260.0f, height = 70.0f, gap = 10.0f;
    float y = 200.0f;
    // Hands out the next slot of the column and moves on by 70 + 10, so the tops are 200, 280, 360
    // and 440. Call it once per button.
    auto next = [&] {
        Engine::Rect rect(x, y, width, height);
        y += height + gap;
        return rect;
    };
    StatisticsManager* statistics = screen.CachedStatisticsManager();
    if (CustomGUI::Button(next(), "Complete")) screen.DebugComplete();
    if (CustomGUI::Button(next(), "Add 20 gems")) statistics->SetGemsCount(statistics->GemsCount() + 20);
    if (CustomGUI::Button(next(), "Add Artwork")) {
        statistics->SetArtworksCompleteCount(statistics->ArtworksCompleteCount() + 1);
        if (AchievementsManager* achievements = AchievementsManager::Instance())
            achievements->IncreaseAchievement(AchievementType::LevelReached);
    }
    if (CustomGUI::Button(next(), "SpawnGems")) {
        Button* hint = screen.hintButton.GetButton();
        // The gems fly from the hint button, or from the screen's own position when there is no
        // such button.
        UniversalScreen::SpawnGems(10, hint ? hint->GetTransform()->Position() : screen.GetTransform()->Position(), {}, {});
    }
}
