// The debug panel on the development overlay: an "ON/OFF" button in the bottom-left corner,
// the frame rate, the memory the game holds, the version, and a row of ad test buttons taken
// from a fixed table of known static operations.
#pragma once

#include <cstdint>
#include <string>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

class QKDebugManager : public SingletonSceneComponent<QKDebugManager> {
public:
    static constexpr const char* ON_OFF_LABEL = "ON/OFF";
    // The test buttons: the label, the class and the static operation it calls.
    static constexpr const char* IRONSOURCE_CLASS = "QKIronSourceManager";
    static constexpr const char* TAPDAQ_CLASS = "QKTapdaqManager";
    static constexpr const char* SHOW_VIDEO = "ShowVideo";
    static constexpr const char* SHOW_INTERSTITIAL = "ShowInterstitial";
    static constexpr const char* VIDEO_LABEL = "IV";
    static constexpr const char* INTERSTITIAL_LABEL = "II";
    static constexpr const char* TAPDAQ_INTERSTITIAL_LABEL = "TI";
    static constexpr int LABEL_FONT_SIZE = 30;

    // The operation `className`::`operationName` from the fixed table of the operations a
    // test button may call; null for anything else (nothing is looked up from data).
    using Operation = void (*)();
    static Operation FindOperation(const std::string& className, const std::string& operationName);

    // Draws a square test button with `label` right of the last one when the table knows the
    // operation (a click calls it); otherwise draws nothing and takes no place.
    void ShowGUIButton(const std::string& className, const std::string& operationName, const std::string& label);

    // One pass of the panel (called on each CustomGUI::OnDebugGUI).
    void DrawPanel();

    bool IsNeedToShow() const { return isNeedToShow; }
    // What the "ON/OFF" button does.
    void ToggleNeedToShow() { isNeedToShow = !isNeedToShow; }
    float ButtonSize() const { return buttonSize; }
    const Engine::Rect& NeedToShowRect() const { return needToShowRect; }
    // The texts of the last pass.
    std::string FpsText() const;
    std::string MemoryText() const;
    std::string VersionText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isNeedToShow = true;
    float buttonSize = 0.0f;
    Engine::Rect needToShowRect;
    Engine::Rect fpsRect{70.0f, 30.0f, 200.0f, 30.0f};
    Engine::Rect usedMemoryRect{70.0f, 60.0f, 200.0f, 30.0f};
    Engine::Rect bundleVersionRect{70.0f, 120.0f, 200.0f, 30.0f};
    float fps = 0.0f;
    std::uint32_t mb = 0;
    std::uint32_t free = 0;
    std::string bundleVersion;
    std::string bundleShortVersion;
    float buttonsOffset = 0.0f;
};
