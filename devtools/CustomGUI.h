// The development overlay: in development builds a right click (four fingers on a phone)
// toggles it, and while it is shown every GUI pass raises CustomGUI::OnDebugGUI, in which
// listeners draw their debug buttons with CustomGUI::Button. Release builds never show it.
#pragma once

#include <string>
#include <vector>

#include "common/helpers/SingletonSceneComponent.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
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
    // The font size of buttons until a listener changes it (SetButtonFontSize).
    static constexpr int DEFAULT_BUTTON_FONT_SIZE = 36;

    // Raised on every GUI pass while the overlay is shown (development builds only).
    // Reaching it creates the overlay's component when it is missing.
    static Engine::Event<>& OnDebugGUI();
    // Raised right after OnDebugGUI in the same pass, for what stands over every other
    // listener's buttons (the developer menu's panel).
    static Engine::Event<>& OnDebugGUITop();
    // Whether the overlay is switched on (per run, off at start).
    static bool NeedShowDebugGUI();
    static void SetNeedShowDebugGUI(bool show);

    // An immediate button for OnDebugGUI listeners: shows `label` in `rect` for this pass
    // (screen pixels, origin at the top left, y down) and answers true on the pass after it
    // was tapped, once per tap. Outside a pass (or without the overlay) it shows nothing and
    // answers false.
    static bool Button(const Engine::Rect& rect, const std::string& label);
    // A text without background for this pass, in `color` at `fontSize`, from the left edge and
    // centred in the height.
    static void Label(const Engine::Rect& rect, const std::string& text, const Engine::Color& color, int fontSize);
    // A filled rectangle for this pass (a colour swatch or a panel's backdrop).
    static void Box(const Engine::Rect& rect, const Engine::Color& color);
    // The font size of every button drawn after the change, in this pass and the next ones
    // (per run; listeners may set it on each pass).
    static int ButtonFontSize();
    static void SetButtonFontSize(int size);
    // The texts of the buttons and labels shown in the last pass, in drawing order.
    std::vector<std::string> ShownTexts() const;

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
        bool clickable = false;
        std::string text;
    };
    enum class Kind { Button, Label, Box };

    void UpdateToggle();
    void BuildCanvas();
    Entry& EntryAt(std::size_t index);
    bool Draw(Kind kind, const Engine::Rect& rect, const std::string& text, const Engine::Color& color, int fontSize);

    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<Entry> _entries;
    std::size_t _used = 0;
    int _shown = 0;
    bool _inPass = false;
    bool _latch = false;
};
