/*
 * Connects the development tools to the game at start-up. Registration hooks up the match's
 * buttons; the later start step creates the overlay, the debug panel and the menu canvas, and
 * hands the canvas BuildMenu as its content builder. That builder waits for a started foundation,
 * and its callbacks look up the game's singletons when a control is used instead of holding
 * pointers to them.
 */
#include "devtools/DevtoolsRegistration.h"

#include <memory>

#include "common/helpers/CustomDebug.h"
#include "devtools/CustomGUI.h"
#include "devtools/DevMenu.h"
#include "devtools/GameplayDebugButtons.h"
#include "devtools/QKDebugManager.h"
#include "devtools/SdkTestScreens.h"
#include "framework/host/CairnFoundation.h"
#include "progress/StatisticsManager.h"
#include "storage/savedata/Player.h"
#include "ui/Background.h"

namespace {

constexpr int UNLOCK_ALL_GEMS = 99999;
constexpr int GEMS_STEP = 100;
constexpr const char* LIGHT_THEME = "Light";
constexpr const char* NIGHT_THEME = "Night";

void AddGems(int count) {
    if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetGemsCount(statistics->GemsCount() + count);
}

// The game's menu and the tools' own controls after it.
void BuildMenu() {
    // The theme is read once, while the menu is built. The index passed below follows the order of
    // the item list: 0 is Light, 1 is Night.
    const bool light = Player::Instance().LightMode();
    DevMenu::DevContent content(
        // Everything in the game is bought with gems: "Unlock all" makes every price payable.
        [] {
            if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetGemsCount(UNLOCK_ALL_GEMS);
        },
        // "UI/UX": the debug panel's figures and ad buttons.
        [](bool on) {
            // The panel offers only a toggle, so it is flipped only when its state differs from
            // the tumbler's; an unconditional toggle could leave the two opposite.
            if (QKDebugManager* panel = QKDebugManager::InstanceIfExist(); panel && panel->IsNeedToShow() != on) panel->ToggleNeedToShow();
        },
        {LIGHT_THEME, NIGHT_THEME}, light ? 0 : 1, [](const std::string& theme) { Player::Instance().SetLightMode(theme == LIGHT_THEME); },
        Engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
        [](const Engine::Color& color) {
            if (Background* background = Background::Instance()) background->ColorBackground(color);
        });
    // Shared by the switch, which writes the chosen name, and the open button, which reads it.
    // Both callbacks outlive this function, so a local string would dangle. It starts as the first
    // name to agree with the switch's index 0.
    auto testScreen = std::make_shared<std::string>(SdkTestScreen::Names().front());
    content.AddButtonWidget("Gems", "+100", [] { AddGems(GEMS_STEP); })
        .AddInputIntWidget("Set gems", [](int gems) {
            if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetGemsCount(gems);
        })
        .AddSwitchWidget("Test screen", SdkTestScreen::Names(), 0, [testScreen](const std::string& name) { *testScreen = name; })
        .AddButtonWidget("", "OPEN TEST SCREEN", [testScreen] {
            // The menu is hidden only when a screen really opened; an unknown name leaves it up.
            if (SdkTestScreen::Open(*testScreen) && DevMenu::DevCanvas::Exists()) DevMenu::DevCanvas::Instance().HideMenu();
        });
    DevMenu::DevMenuManager::Initialize(content);
}

} // namespace

void RegisterDevtools() { GameplayDebugButtons::Register(); }

bool StartDevtools(const DevtoolsStart& start) {
    if (!CustomDebug::Enable()) return true;
    CustomGUI::Instance();
    QKDebugManager::Instance();
    // Instance() would create the canvas, so Exists() has to be asked first; a second start keeps
    // the builder already set.
    if (!DevMenu::DevCanvas::Exists())
        DevMenu::DevCanvas::Instance().SetContentBuilder(
            [] {
                // The cast gives null for a missing foundation and for one of another kind, and
                // both count as not ready.
                auto* foundation = dynamic_cast<Cairn::CairnFoundation*>(Cairn::FoundationBase::Instance());
                return foundation && foundation->Started();
            },
            BuildMenu);
    if (start.showOverlay || start.openMenu) CustomGUI::SetNeedShowDebugGUI(true);
    if (start.openMenu) DevMenu::DevCanvas::Instance().ShowMenu();
    if (!start.testScreen.empty()) return SdkTestScreen::Open(start.testScreen) != nullptr;
    return true;
}
