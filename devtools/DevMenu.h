// The developer menu: a list of widget models (buttons, colours, text and number inputs,
// switches, on/off tumblers and section headings) turned into controls on a panel of the
// development overlay. The overlay's "MENU" button opens the panel, its "X" closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/HsvColorPicker.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace DevMenu {

// ---- widget models ----

struct Widget {
    virtual ~Widget() = default;
    std::string Label;
};

struct ButtonWidget : Widget {
    std::string Text;
    std::function<void()> OnClick;
};

struct ColorWidget : Widget {
    Engine::Color CurrentColor;
    std::function<void(const Engine::Color&)> OnChange;
};

struct InputWidget : Widget {
    std::function<void(const std::string&)> SetValue;
    virtual void OnValueChange(const std::string& text);
};

// SetValue parses the text as a 32-bit integer and passes it on only when the whole text is one.
class InputIntWidget : public InputWidget {
public:
    explicit InputIntWidget(std::function<void(int)> setValue);
    InputIntWidget(const InputIntWidget&) = delete;
    InputIntWidget& operator=(const InputIntWidget&) = delete;
    void OnValueChange(const std::string& text) override;
    int Value() const { return value; }

private:
    std::function<void(int)> IntSetValue;
    int value = 0;
};

// The same for a floating-point number.
class InputFloatWidget : public InputWidget {
public:
    explicit InputFloatWidget(std::function<void(float)> setValue);
    InputFloatWidget(const InputFloatWidget&) = delete;
    InputFloatWidget& operator=(const InputFloatWidget&) = delete;
    void OnValueChange(const std::string& text) override;
    float Value() const { return value; }

private:
    std::function<void(float)> FloatSetValue;
    float value = 0.0f;
};

struct SwitchWidget : Widget {
    std::vector<std::string> Items;
    int CurrentIndex = 0;
    std::function<void(const std::string&)> OnChange;
};

struct TumblerWidget : Widget {
    bool IsOn = false;
    std::function<void(bool)> OnChange;
};

struct SeparatorWidget : Widget {};

// ---- content ----

// The models of a menu in the order added; each builder appends one and returns the content.
class BaseDevContent {
public:
    virtual ~BaseDevContent() = default;
    const std::vector<std::shared_ptr<Widget>>& Widgets() const { return _widgets; }

    BaseDevContent& AddButtonWidget(const std::string& label, const std::string& text, std::function<void()> action);
    BaseDevContent& AddColorWidget(const std::string& label, const Engine::Color& current, std::function<void(const Engine::Color&)> action);
    BaseDevContent& AddInputWidget(const std::string& label, std::function<void(const std::string&)> action);
    BaseDevContent& AddInputIntWidget(const std::string& label, std::function<void(int)> action);
    BaseDevContent& AddInputFloatWidget(const std::string& label, std::function<void(float)> action);
    BaseDevContent& AddSwitchWidget(const std::string& label, std::vector<std::string> items, int currentIndex,
                                    std::function<void(const std::string&)> action);
    BaseDevContent& AddTumblerWidget(const std::string& label, bool isOn, std::function<void(bool)> action);
    BaseDevContent& AddSeparator(const std::string& label);
    // Appends a model as it is (null included), for models made elsewhere.
    BaseDevContent& AddModel(std::shared_ptr<Widget> model);

private:
    std::vector<std::shared_ptr<Widget>> _widgets;
};

// The game's menu: "Unlock all", "UI/UX", the two "Background" controls and the
// "Game settings" heading, in that order.
class DevContent : public BaseDevContent {
public:
    DevContent(std::function<void()> unlockAll, std::function<void(bool)> uiUx, std::vector<std::string> backgrounds,
               int currentBackground, std::function<void(const std::string&)> background, const Engine::Color& currentColor,
               std::function<void(const Engine::Color&)> color);
};

// ---- controls ----

// A control of the panel: one row (or a few) drawn on each overlay pass.
class UIWidget {
public:
    virtual ~UIWidget() = default;
    const std::string& Label() const { return label; }
    // The rows it takes.
    virtual int Rows() const { return 1; }
    // One pass: the label in the left part of `row`, the control in the right part.
    virtual void Draw(const Engine::Rect& row) = 0;

protected:
    std::string label;
};

class UIButtonWidget : public UIWidget {
public:
    void Init(const std::string& label, const std::string& caption, std::function<void()> action);
    void Click();
    const std::string& Text() const { return text; }
    void Draw(const Engine::Rect& row) override;

private:
    std::string text;
    std::function<void()> onClick;
};

class UIColorWidget : public UIWidget {
public:
    void Init(const std::string& label, const Engine::Color& color, std::function<void(const Engine::Color&)> action);
    HsvColorPicker& ColorPicker() { return colorPicker; }
    int Rows() const override { return HsvColorPicker::ROWS; }
    void Draw(const Engine::Rect& row) override;

private:
    HsvColorPicker colorPicker;
    std::function<void(const Engine::Color&)> onChange;
};

// A text field (a click on it starts typing from the keyboard, Backspace takes a letter back)
// and a "SET" button that hands the text on.
class UIInputWidget : public UIWidget {
public:
    void Init(const std::string& label, std::function<void(const std::string&)> action);
    const std::string& InputText() const { return inputField; }
    void SetInputText(const std::string& text) { inputField = text; }
    void ClickSet();
    bool Focused() const { return focused; }
    void Draw(const Engine::Rect& row) override;

private:
    void ReadKeys();

    std::string inputField;
    bool focused = false;
    std::function<void(const std::string&)> setValue;
};

class UISwitchWidget : public UIWidget {
public:
    void Init(const std::string& label, std::vector<std::string> items, int index, std::function<void(const std::string&)> action);
    void ClickLeft();
    void ClickRight();
    int Current() const { return current; }
    const std::string& SelectedText() const { return selectedText; }
    void Draw(const Engine::Rect& row) override;

private:
    void Show();

    std::vector<std::string> items;
    int current = 0;
    std::string selectedText;
    std::function<void(const std::string&)> onChange;
};

class UITumblerWidget : public UIWidget {
public:
    static constexpr const char* ON = "ON";
    static constexpr const char* OFF = "OFF";
    void Init(const std::string& label, bool state, std::function<void(bool)> action);
    void Click();
    bool IsOn() const { return isOn; }
    const std::string& Text() const { return text; }
    void Draw(const Engine::Rect& row) override;

private:
    bool isOn = false;
    std::string text;
    std::function<void(bool)> onChange;
};

class UISeparatorWidget : public UIWidget {
public:
    void Init(const std::string& label);
    void Draw(const Engine::Rect& row) override;
};

// ---- the panel ----

class DevMenu {
public:
    static constexpr const char* CLOSE_LABEL = "X";

    void AddButton(const ButtonWidget& model);
    void AddColor(const ColorWidget& model);
    void AddInputField(const std::shared_ptr<InputWidget>& model);
    void AddSwitcher(const SwitchWidget& model);
    void AddTumbler(const TumblerWidget& model);
    void AddSeparator(const SeparatorWidget& model);
    void OnCloseButtonClick() { OnClose.Invoke(); }

    // The controls in the order added.
    const std::vector<std::unique_ptr<UIWidget>>& Children() const { return widgetsParent; }
    // One pass of the panel: a backdrop, the close button and the controls.
    void Draw();

    Engine::Event<> OnClose;

private:
    std::vector<std::unique_ptr<UIWidget>> widgetsParent;
};

// The panel and its "MENU" button on the overlay, made once per run (Instance).
class DevCanvas {
public:
    static constexpr const char* MENU_LABEL = "MENU";

    // The run's canvas, made on first use; it draws on every CustomGUI::OnDebugGUITop.
    static DevCanvas& Instance();
    // Whether the run has one.
    static bool Exists();

    DevMenu& Menu() { return devMenu; }
    void ShowMenu();
    void HideMenu();
    bool MenuShown() const { return menuShown; }
    // The "MENU" button's place (screen pixels): the bottom-right corner.
    static Engine::Rect MenuButtonRect();
    // One overlay pass: the panel while shown, else the button.
    void Draw();
    // Fills the panel the first time it is shown with `ready` answering true (the game's
    // controls need the started game); an empty `ready` counts as ready.
    void SetContentBuilder(std::function<bool()> ready, std::function<void()> build);

    DevCanvas();
    ~DevCanvas();
    DevCanvas(const DevCanvas&) = delete;
    DevCanvas& operator=(const DevCanvas&) = delete;

private:
    DevMenu devMenu;
    bool menuShown = false;
    std::function<bool()> builderReady;
    std::function<void()> builder;
};

// Builds the menu from a content (see DevCanvas::Instance).
class DevMenuManager {
public:
    // Adds a control for each model of `content`, in order, to the run's panel. A null model
    // or one of a kind without a control throws Cairn::NotImplementedException; the controls
    // made before it stay.
    static void Initialize(const BaseDevContent& content);
};

} // namespace DevMenu
