// The development overlay: in development builds a right click (four fingers on a phone)
// toggles it, and while it is shown every GUI pass raises CustomGUI::OnDebugGUI, in which
// listeners draw their debug buttons with CustomGUI::Button. Release builds never show it.
#pragma once

#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine
class Button;
class TextLabel;

// The overlay's manager component (made on demand under "AutoSingletons").
class CustomGUI : public SingletonSceneComponent<CustomGUI> {
public:
    // The overlay's canvas units: a 1080 by 1920 reference, as every screen of the game.
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // Raised on every GUI pass while the overlay is shown (development builds only).
    // Reaching it creates the overlay's component when it is missing.
    static Engine::Event<>& OnDebugGUI();
    // Whether the overlay is switched on (per run, off at start).
    static bool NeedShowDebugGUI();
    static void SetNeedShowDebugGUI(bool show);

    // An immediate button for OnDebugGUI listeners: shows `label` in `rect` for this pass
    // (overlay units, origin at the top left, y down) and answers true on the pass after it
    // was tapped, once per tap. Outside a pass (or without the overlay) it shows nothing and
    // answers false.
    static bool Button(const Engine::Rect& rect, const std::string& label);

    // The buttons shown in the last pass, for tests and tools.
    int ShownButtons() const { return _shown; }

protected:
    void Awake() override;
    // The toggle gesture, then the GUI pass (development builds only).
    void Update() override;
    void OnDestroy() override;

private:
    // One pooled button of the overlay.
    struct Entry {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<::Button> button;
        Engine::Ref<TextLabel> label;
        bool tapped = false;
    };

    void UpdateToggle();
    void BuildCanvas();
    Entry& EntryAt(std::size_t index);
    bool DrawButton(const Engine::Rect& rect, const std::string& label);

    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<Entry> _entries;
    std::size_t _used = 0;
    int _shown = 0;
    bool _inPass = false;
    bool _latch = false;
};
