// The development overlay: in development builds a right click (four fingers on a phone)
// toggles it, and while it is shown every GUI pass raises CustomGUI::OnDebugGUI, in which
// listeners draw their debug buttons with CustomGUI::Button. Release builds never show it.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "framework/SingletonSceneComponent.h"

// The overlay's manager component (made on demand under "AutoSingletons").
class CustomGUI : public SingletonSceneComponent<CustomGUI> {
public:
    // Raised on every GUI pass while the overlay is shown (development builds only).
    // Reaching it creates the overlay's component when it is missing.
    static Engine::Event<>& OnDebugGUI();
    // Whether the overlay is switched on (per run, off at start).
    static bool NeedShowDebugGUI();
    static void SetNeedShowDebugGUI(bool show);

    // An immediate button for OnDebugGUI listeners: draws `label` in `rect` (screen pixels,
    // origin at the top left) for this pass and answers whether it was clicked in this frame.
    static bool Button(const Engine::Rect& rect, const std::string& label);

protected:
    void Awake() override;
    // The toggle gesture and the GUI pass (development builds only).
    void Update() override;

private:
    bool _latch = false;
};
