/*
 * Draws the debug panel from a delegate that is subscribed to the overlay's event while the
 * component is enabled. Each pass refreshes the figures, stores them in fields and draws the texts
 * made from those fields, then lays out the ad buttons from left to right. The ad buttons call
 * functions found by name in a fixed table, so a pair of names outside it yields no button.
 */
#include "devtools/QKDebugManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "devtools/CustomGUI.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Event.h"
#include "engine/time/Time.h"
#include "progress/ironsource/QKIronSourceManager.h"
#include "progress/tapdaq/QKTapdaqManager.h"

namespace {

struct TestOperation {
    const char* className;
    const char* operationName;
    QKDebugManager::Operation operation;
};

// The complete list of what a test button can call. A new button needs a row here as well as a
// ShowGUIButton call in DrawPanel.
const std::array<TestOperation, 3>& TestOperations() {
    static constexpr std::array<TestOperation, 3> operations{{
        {QKDebugManager::IRONSOURCE_CLASS, QKDebugManager::SHOW_VIDEO, &QKIronSourceManager::ShowVideo},
        {QKDebugManager::IRONSOURCE_CLASS, QKDebugManager::SHOW_INTERSTITIAL, &QKIronSourceManager::ShowInterstitial},
        {QKDebugManager::TAPDAQ_CLASS, QKDebugManager::SHOW_INTERSTITIAL, &QKTapdaqManager::ShowInterstitial},
    }};
    return operations;
}

const Engine::Color LABEL_COLOR(1.0f, 0.0f, 1.0f, 1.0f);
constexpr float BUTTON_SIZE_DIVISOR = 12.8f;
constexpr double BYTES_PER_MB = 1048576.0;

} // namespace

QKDebugManager::Operation QKDebugManager::FindOperation(const std::string& className, const std::string& operationName) {
    if (className.empty() || operationName.empty()) return nullptr;
    // Both names must match the same row: the Tapdaq class with "ShowVideo" finds nothing,
    // although each name occurs in the table.
    for (const TestOperation& entry : TestOperations())
        if (className == entry.className && operationName == entry.operationName) return entry.operation;
    return nullptr;
}

void QKDebugManager::Awake() {
    SingletonSceneComponent::Awake();
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // Sized by the shorter side, so the buttons come out the same in portrait and landscape: 1280
    // x 720 gives 720 / 12.8 = 56.25 pixels.
    buttonSize = std::min(width, height) / BUTTON_SIZE_DIVISOR;
    needToShowRect = Engine::Rect(0.0f, height - buttonSize, buttonSize, buttonSize);
}

void QKDebugManager::OnEnable() {
    CustomGUI::OnDebugGUI() += Engine::Event<>::DelegateType::Keyed(this, [self = Engine::Ref<QKDebugManager>(this)] {
        if (QKDebugManager* panel = self.Get()) panel->DrawPanel();
    });
}

void QKDebugManager::OnDisable() {
    // The component is the key that finds the delegate, so the body can be empty. With no overlay
    // left there is nothing to unsubscribe from.
    if (CustomGUI::InstanceIfExist()) CustomGUI::OnDebugGUI() -= Engine::Event<>::DelegateType::Keyed(this, [] {});
}

void QKDebugManager::ShowGUIButton(const std::string& className, const std::string& operationName, const std::string& label) {
    const Operation operation = FindOperation(className, operationName);
    if (!operation) return;
    const float top = static_cast<float>(Engine::Screen::Height()) - buttonSize;
    if (CustomGUI::Button(Engine::Rect(buttonsOffset, top, buttonSize, buttonSize), label)) operation();
    buttonsOffset += buttonSize;
}

void QKDebugManager::DrawPanel() {
    // Drawn before the visibility check, otherwise a hidden panel could not be brought back. A
    // click takes effect within the same pass.
    if (CustomGUI::Button(needToShowRect, ON_OFF_LABEL)) ToggleNeedToShow();
    if (!isNeedToShow) return;

    // Unscaled time keeps the figure independent of the game's time scale. A frame of 0.02 s reads
    // 50 FPS, and a zero frame reads 0 instead of dividing by zero.
    const float frame = Engine::Time::UnscaledDeltaTime();
    fps = frame > 0.0f ? 1.0f / frame : 0.0f;
    CustomGUI::Label(fpsRect, FpsText(), LABEL_COLOR, LABEL_FONT_SIZE);

    // The cast drops the fraction: 300000000 bytes are shown as 286 MB.
    mb = static_cast<std::uint32_t>(static_cast<double>(Engine::SystemInfo::TotalReservedMemory()) / BYTES_PER_MB);
    free = 0;
    CustomGUI::Label(usedMemoryRect, MemoryText(), LABEL_COLOR, LABEL_FONT_SIZE);

    bundleVersion = "0";
    bundleShortVersion = Engine::Application::Version();
    CustomGUI::Label(bundleVersionRect, VersionText(), LABEL_COLOR, LABEL_FONT_SIZE);

    // Restarted on each pass, one button in from the left because the "ON/OFF" button fills the
    // corner. With 56.25-pixel buttons the three stand at 56.25, 112.5 and 168.75.
    buttonsOffset = buttonSize;
    ShowGUIButton(IRONSOURCE_CLASS, SHOW_VIDEO, VIDEO_LABEL);
    ShowGUIButton(IRONSOURCE_CLASS, SHOW_INTERSTITIAL, INTERSTITIAL_LABEL);
    ShowGUIButton(TAPDAQ_CLASS, SHOW_INTERSTITIAL, TAPDAQ_INTERSTITIAL_LABEL);
}

std::string QKDebugManager::FpsText() const { return std::to_string(std::lround(fps)) + " FPS"; }

std::string QKDebugManager::MemoryText() const {
    return std::to_string(mb) + " MB USED / " + std::to_string(free) + " MB FREE";
}

std::string QKDebugManager::VersionText() const { return bundleShortVersion + "(" + bundleVersion + ")"; }
