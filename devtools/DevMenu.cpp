/*
 * Turns a list of widget models into a developer menu drawn through CustomGUI. A content object
 * collects models in order, DevMenuManager::Initialize makes one control for each and appends it
 * to the canvas's panel, and from then on the controls hold their own copy of the state, except
 * that text inputs also keep their model. On each overlay pass the top event reaches
 * DevCanvas::Draw, which shows either the menu button or the panel; the panel stacks its controls
 * in rows, and a control calls its action when its button reports a tap. Content can be supplied
 * as a builder, which runs once, when the menu is first drawn open and the builder is ready.
 */
#include "devtools/DevMenu.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "devtools/CustomGUI.h"
#include "engine/app/Screen.h"
#include "engine/core/CharConv.h"
#include "engine/input/Input.h"
#include "engine/runtime/ServiceState.h"
#include "framework/scenes/WaitScreen.h"

namespace DevMenu {

namespace {

const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Engine::Color HEADING_COLOR(1.0f, 0.85f, 0.3f, 1.0f);
const Engine::Color PANEL_COLOR(0.0f, 0.0f, 0.0f, 0.85f);
const Engine::Color FIELD_COLOR(0.25f, 0.25f, 0.3f, 1.0f);
const Engine::Color FOCUSED_FIELD_COLOR(0.2f, 0.3f, 0.5f, 1.0f);
constexpr const char* SET_LABEL = "SET";

// The panel's measures in screen pixels: one row height for every control.
float RowHeight() {
    // The smaller limit wins, so rows fit both orientations: 1080x1920 gives min(120, 90) = 90
    // pixels and a font size of 40; 1920x1080 gives min(67.5, 160) = 67.5 and a font size of 30.
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    return std::min(height / 16.0f, width / 12.0f);
}
int FontSize() { return static_cast<int>(RowHeight() * 0.45f); }

// The label's part of a row and the control's part.
Engine::Rect LabelPart(const Engine::Rect& row) { return Engine::Rect(row.x, row.y, row.width * 0.4f, row.height * 0.9f); }
// The two parts meet at 40% of the width; the tenth of the height left free separates one row from
// the next.
Engine::Rect ControlPart(const Engine::Rect& row) {
    return Engine::Rect(row.x + row.width * 0.4f, row.y, row.width * 0.6f, row.height * 0.9f);
}
void DrawLabel(const Engine::Rect& row, const std::string& text) { CustomGUI::Label(LabelPart(row), text, LABEL_COLOR, FontSize()); }

// Owns the single canvas; the pointer stays null until DevCanvas::Instance is first called.
struct CanvasState {
    std::unique_ptr<DevCanvas> canvas;
};
CanvasState& State() { return Engine::ServiceState<CanvasState>(); }

} // namespace

// ---- models ----

void InputWidget::OnValueChange(const std::string&) {}

// SetValue captures this, so the model must stay at one address: a copy's SetValue would still
// write to the original. AddInputIntWidget therefore makes it directly in a shared_ptr.
InputIntWidget::InputIntWidget(std::function<void(int)> setValue) : IntSetValue(std::move(setValue)) {
    SetValue = [this](const std::string& text) { OnValueChange(text); };
}

// Accepts the text only if all of it is one int. "12a" stops at the 'a', so last differs from end;
// a number too large for int sets error. In both cases the old value stays and the callback is not
// called.
void InputIntWidget::OnValueChange(const std::string& text) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || last != end) return;
    value = parsed;
    if (IntSetValue) IntSetValue(value);
}

InputFloatWidget::InputFloatWidget(std::function<void(float)> setValue) : FloatSetValue(std::move(setValue)) {
    SetValue = [this](const std::string& text) { OnValueChange(text); };
}

void InputFloatWidget::OnValueChange(const std::string& text) {
    // strtof reads the locale's decimal mark; the menu's numbers use '.', as from_chars does
    // (the engine's form, which every standard library has).
    float parsed = 0.0f;
    const char* end = text.data() + text.size();
    const auto [last, error] = Engine::FromChars(text.data(), end, parsed);
    // The finite check is needed because "inf" and "nan" parse as valid floats, and the input
    // field lets the user type letters.
    if (text.empty() || error != std::errc() || last != end || !std::isfinite(parsed)) return;
    value = parsed;
    if (FloatSetValue) FloatSetValue(value);
}

// ---- content ----

BaseDevContent& BaseDevContent::AddModel(std::shared_ptr<Widget> model) {
    // The order of adding is the order of the rows in the panel; returning the object lets calls
    // be chained.
    _widgets.push_back(std::move(model));
    return *this;
}

BaseDevContent& BaseDevContent::AddButtonWidget(const std::string& label, const std::string& text, std::function<void()> action) {
    auto model = std::make_shared<ButtonWidget>();
    model->Label = label;
    model->Text = text;
    model->OnClick = std::move(action);
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddColorWidget(const std::string& label, const Engine::Color& current,
                                               std::function<void(const Engine::Color&)> action) {
    auto model = std::make_shared<ColorWidget>();
    model->Label = label;
    model->CurrentColor = current;
    model->OnChange = std::move(action);
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddInputWidget(const std::string& label, std::function<void(const std::string&)> action) {
    auto model = std::make_shared<InputWidget>();
    model->Label = label;
    // The action receives the raw text. The number kinds below hand their action to the
    // constructor instead, because their SetValue is already taken by the parsing step.
    model->SetValue = std::move(action);
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(const std::string& label, std::function<void(int)> action) {
    auto model = std::make_shared<InputIntWidget>(std::move(action));
    model->Label = label;
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(const std::string& label, std::function<void(float)> action) {
    auto model = std::make_shared<InputFloatWidget>(std::move(action));
    model->Label = label;
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(const std::string& label, std::vector<std::string> items, int currentIndex,
                                                std::function<void(const std::string&)> action) {
    auto model = std::make_shared<SwitchWidget>();
    model->Label = label;
    model->Items = std::move(items);
    model->CurrentIndex = currentIndex;
    model->OnChange = std::move(action);
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddTumblerWidget(const std::string& label, bool isOn, std::function<void(bool)> action) {
    auto model = std::make_shared<TumblerWidget>();
    model->Label = label;
    model->IsOn = isOn;
    model->OnChange = std::move(action);
    return AddModel(std::move(model));
}

BaseDevContent& BaseDevContent::AddSeparator(const std::string& label) {
    auto model = std::make_shared<SeparatorWidget>();
    model->Label = label;
    return AddModel(std::move(model));
}

DevContent::DevContent(std::function<void()> unlockAll, std::function<void(bool)> uiUx, std::vector<std::string> backgrounds,
                       int currentBackground, std::function<void(const std::string&)> background, const Engine::Color& currentColor,
                       std::function<void(const Engine::Color&)> color) {
    // The separator comes last so that whatever is added to this content afterwards stands under
    // its heading. The starting values are only displayed; no action is called for them here.
    AddButtonWidget("Unlock all", "UNLOCK", std::move(unlockAll))
        .AddTumblerWidget("UI/UX", true, std::move(uiUx))
        .AddSwitchWidget("Background", std::move(backgrounds), currentBackground, std::move(background))
        .AddColorWidget("Background", currentColor, std::move(color))
        .AddSeparator("Game settings");
}

// ---- controls ----

void UIButtonWidget::Init(const std::string& labelText, const std::string& caption, std::function<void()> action) {
    label = labelText;
    text = caption;
    onClick = std::move(action);
}

void UIButtonWidget::Click() {
    if (onClick) onClick();
}

void UIButtonWidget::Draw(const Engine::Rect& row) {
    DrawLabel(row, label);
    // Button answers true for a tap made on an earlier pass, so the action runs inside the drawing
    // pass.
    if (CustomGUI::Button(ControlPart(row), text)) Click();
}

void UIColorWidget::Init(const std::string& labelText, const Engine::Color& color, std::function<void(const Engine::Color&)> action) {
    label = labelText;
    // Set before the listener is added, so the starting colour is not reported to onChange. Init
    // should run once per control, as each run adds another listener.
    colorPicker.SetCurrentColor(color);
    onChange = std::move(action);
    colorPicker.OnValueChanged.Add([this](const Engine::Color& next) {
        if (onChange) onChange(next);
    });
}

void UIColorWidget::Draw(const Engine::Rect& row) {
    // The row passed in covers all Rows() rows of this control, so the division keeps the label
    // level with the first one.
    DrawLabel(Engine::Rect(row.x, row.y, row.width, row.height / Rows()), label);
    Engine::Rect picker = ControlPart(row);
    // Replaces the 0.9 from ControlPart: across several rows a tenth of the height would leave too
    // wide a gap.
    picker.height = row.height * 0.95f;
    colorPicker.Draw(picker);
}

void UIInputWidget::Init(const std::string& labelText, std::function<void(const std::string&)> action) {
    label = labelText;
    setValue = std::move(action);
}

// Hands over the text as typed and ends typing. The text stays in the field, so SET can send it
// again, and a rejected number remains there to be corrected.
void UIInputWidget::ClickSet() {
    focused = false;
    if (setValue) setValue(inputField);
}

// Adds one character per key press; a held key does not repeat. Shift is not looked at, so a
// letter key gives the same character either way.
void UIInputWidget::ReadKeys() {
    using Engine::KeyCode;
    // pop_back on an empty string is undefined, hence the check.
    if (Engine::Input::GetKeyDown(KeyCode::Backspace) && !inputField.empty()) inputField.pop_back();
    if (Engine::Input::GetKeyDown(KeyCode::Return) || Engine::Input::GetKeyDown(KeyCode::KeypadEnter)) ClickSet();
    // The key code itself is stored as the character here and for the letters, which relies on
    // KeyCode numbering these keys by their character codes.
    for (int code = static_cast<int>(KeyCode::Alpha0); code <= static_cast<int>(KeyCode::Alpha9); ++code)
        if (Engine::Input::GetKeyDown(static_cast<KeyCode>(code))) inputField.push_back(static_cast<char>(code));
    for (int code = static_cast<int>(KeyCode::A); code <= static_cast<int>(KeyCode::Z); ++code)
        if (Engine::Input::GetKeyDown(static_cast<KeyCode>(code))) inputField.push_back(static_cast<char>(code));
    // Keys whose codes are not taken as characters directly; the minus and the period let the
    // number fields take values such as -1.5.
    const std::pair<KeyCode, char> marks[] = {{KeyCode::Minus, '-'}, {KeyCode::KeypadMinus, '-'}, {KeyCode::Period, '.'},
                                              {KeyCode::KeypadPeriod, '.'}, {KeyCode::Space, ' '}};
    for (const auto& [key, mark] : marks)
        if (Engine::Input::GetKeyDown(key)) inputField.push_back(mark);
}

void UIInputWidget::Draw(const Engine::Rect& row) {
    // Keys are read before the field is drawn, so a typed character shows in the same pass.
    if (focused) ReadKeys();
    DrawLabel(row, label);
    const Engine::Rect control = ControlPart(row);
    // With a control 500 pixels wide the field takes 350, SET starts at 357 and is 140 wide,
    // ending at 497.
    const Engine::Rect field(control.x, control.y, control.width * 0.7f, control.height);
    // The field is a button so that a click on it starts typing.
    if (CustomGUI::Button(field, inputField + (focused ? "_" : ""))) focused = !focused;
    // A thin strip along the field's bottom edge shows the focus by colour, since
    // CustomGUI::Button has no colour argument.
    CustomGUI::Box(Engine::Rect(field.x, field.y + field.height * 0.92f, field.width, field.height * 0.08f),
                   focused ? FOCUSED_FIELD_COLOR : FIELD_COLOR);
    if (CustomGUI::Button(Engine::Rect(field.x + field.width * 1.02f, control.y, control.width * 0.28f, control.height), SET_LABEL))
        ClickSet();
}

void UISwitchWidget::Init(const std::string& labelText, std::vector<std::string> choices, int index,
                          std::function<void(const std::string&)> action) {
    label = labelText;
    items = std::move(choices);
    current = index;
    onChange = std::move(action);
    // An index outside the list is allowed and shows an empty text; the arrows bring it back into
    // range. The action is not called for the starting choice.
    selectedText = current >= 0 && current < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(current)] : std::string();
}

// Publishes the current choice. It indexes without a range check, so callers must have put current
// within the list first.
void UISwitchWidget::Show() {
    if (items.empty()) return;
    selectedText = items[static_cast<std::size_t>(current)];
    if (onChange) onChange(selectedText);
}

void UISwitchWidget::ClickLeft() {
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    // Wraps at the start and repairs a bad index. With 3 items: 2 becomes 1, 0 becomes 2, and -1
    // or 5 also become 2.
    current = current <= 0 || current >= count ? count - 1 : current - 1;
    Show();
}

void UISwitchWidget::ClickRight() {
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    // The mirror case. With 3 items: 0 becomes 1, 2 becomes 0, and -1 or 5 also become 0.
    current = current < 0 || current >= count - 1 ? 0 : current + 1;
    Show();
}

void UISwitchWidget::Draw(const Engine::Rect& row) {
    DrawLabel(row, label);
    const Engine::Rect control = ControlPart(row);
    const float arrow = control.height * 1.2f;
    // Handled before the text is drawn, so a step left shows at once; a step right is handled
    // after it and shows on the next pass.
    if (CustomGUI::Button(Engine::Rect(control.x, control.y, arrow, control.height), "<")) ClickLeft();
    CustomGUI::Label(Engine::Rect(control.x + arrow * 1.2f, control.y, control.width - arrow * 2.4f, control.height),
                     selectedText, LABEL_COLOR, FontSize());
    if (CustomGUI::Button(Engine::Rect(control.x + control.width - arrow, control.y, arrow, control.height), ">")) ClickRight();
}

void UITumblerWidget::Init(const std::string& labelText, bool state, std::function<void(bool)> action) {
    label = labelText;
    isOn = state;
    text = isOn ? ON : OFF;
    onChange = std::move(action);
}

void UITumblerWidget::Click() {
    // The state and caption change before the callback, so an action that reads the control sees
    // the same state it is passed.
    isOn = !isOn;
    text = isOn ? ON : OFF;
    if (onChange) onChange(isOn);
}

void UITumblerWidget::Draw(const Engine::Rect& row) {
    DrawLabel(row, label);
    if (CustomGUI::Button(ControlPart(row), text)) Click();
}

void UISeparatorWidget::Init(const std::string& labelText) { label = labelText; }

void UISeparatorWidget::Draw(const Engine::Rect& row) {
    CustomGUI::Label(Engine::Rect(row.x, row.y, row.width, row.height * 0.8f), label, HEADING_COLOR, FontSize());
    CustomGUI::Box(Engine::Rect(row.x, row.y + row.height * 0.8f, row.width, 3.0f), HEADING_COLOR);
}

// ---- panel ----

void DevMenu::AddButton(const ButtonWidget& model) {
    auto control = std::make_unique<UIButtonWidget>();
    // The control takes copies of the label, caption and action, so the model may be released
    // afterwards.
    control->Init(model.Label, model.Text, model.OnClick);
    widgetsParent.push_back(std::move(control));
}

void DevMenu::AddColor(const ColorWidget& model) {
    auto control = std::make_unique<UIColorWidget>();
    control->Init(model.Label, model.CurrentColor, model.OnChange);
    widgetsParent.push_back(std::move(control));
}

void DevMenu::AddInputField(const std::shared_ptr<InputWidget>& model) {
    auto control = std::make_unique<UIInputWidget>();
    // The model's SetValue may call back into the model itself (the number kinds), so the
    // control keeps the model alive.
    control->Init(model->Label, [model](const std::string& text) {
        // SetValue is looked up at the moment of the call, so an action assigned to the model
        // later is the one used.
        if (model->SetValue) model->SetValue(text);
    });
    widgetsParent.push_back(std::move(control));
}

void DevMenu::AddSwitcher(const SwitchWidget& model) {
    auto control = std::make_unique<UISwitchWidget>();
    control->Init(model.Label, model.Items, model.CurrentIndex, model.OnChange);
    widgetsParent.push_back(std::move(control));
}

void DevMenu::AddTumbler(const TumblerWidget& model) {
    auto control = std::make_unique<UITumblerWidget>();
    control->Init(model.Label, model.IsOn, model.OnChange);
    widgetsParent.push_back(std::move(control));
}

void DevMenu::AddSeparator(const SeparatorWidget& model) {
    auto control = std::make_unique<UISeparatorWidget>();
    control->Init(model.Label);
    widgetsParent.push_back(std::move(control));
}

// Lays the panel out from top to bottom. The backdrop needs its height before any control is
// drawn, so the rows are counted first.
void DevMenu::Draw() {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    const float row = RowHeight();
    int rows = 0;
    for (const auto& child : widgetsParent) rows += child->Rows();
    // Below the debug panel's figures.
    const float left = width * 0.05f, panelWidth = width * 0.9f, top = std::max(height * 0.05f, 160.0f);
    // The extra 1.5 rows hold the header and a bottom margin. With 90-pixel rows and ten of them
    // the panel is 1035 high; controls start 108 below its top and end at 1008, leaving 27 free.
    const float panelHeight = row * (static_cast<float>(rows) + 1.5f);
    CustomGUI::Box(Engine::Rect(left, top, panelWidth, panelHeight), PANEL_COLOR);
    // The rest of the panel is still drawn in the pass in which close is tapped.
    if (CustomGUI::Button(Engine::Rect(left + panelWidth - row * 1.1f, top + row * 0.1f, row, row * 0.9f), CLOSE_LABEL))
        OnCloseButtonClick();
    float y = top + row * 1.2f;
    // Children may be added while the panel draws (an action that builds more of the menu).
    for (std::size_t i = 0; i < widgetsParent.size(); ++i) {
        // The controls sit behind unique_ptrs, so this reference stays valid when an action grows
        // the vector; the loop reads the size afresh for the same reason.
        UIWidget& child = *widgetsParent[i];
        const float rowsHeight = row * static_cast<float>(child.Rows());
        child.Draw(Engine::Rect(left + row * 0.3f, y, panelWidth - row * 0.6f, rowsHeight));
        y += rowsHeight;
    }
}

// ---- canvas ----

DevCanvas& DevCanvas::Instance() {
    CanvasState& state = State();
    // The pointer is set only after the constructor returns, so the constructor must not call
    // Instance itself, or it would recurse.
    if (!state.canvas) state.canvas = std::make_unique<DevCanvas>();
    return *state.canvas;
}

bool DevCanvas::Exists() { return State().canvas != nullptr; }

DevCanvas::DevCanvas() {
    devMenu.OnClose += Engine::Event<>::DelegateType::Keyed(this, [this] { HideMenu(); });
    // The canvas lives as long as the runtime's services, the overlay's event with them: the
    // listener finds the canvas through the state rather than holding it.
    CustomGUI::OnDebugGUITop() += Engine::Event<>::DelegateType::Keyed(this, [] {
        // The Exists check keeps the event from creating a new canvas once the old one is gone.
        if (DevCanvas::Exists()) DevCanvas::Instance().Draw();
    });
}

DevCanvas::~DevCanvas() = default;

void DevCanvas::ShowMenu() { menuShown = true; }

// Only the flag changes; the controls remain, with their typed text and choices, for the next
// opening.
void DevCanvas::HideMenu() { menuShown = false; }

Engine::Rect DevCanvas::MenuButtonRect() {
    // The bottom-right corner, across from the debug panel's buttons and clear of the top bar.
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // On 1920x1080 the side is 1080 / 12.8 = 84.375, giving a button 168.75 wide and 84.375 high,
    // flush with the corner.
    const float side = std::min(width, height) / 12.8f;
    return Engine::Rect(width - side * 2.0f, height - side, side * 2.0f, side);
}

// Stores the builder without running it. An empty ready function means it may run at once; a
// second call replaces a builder that has not run yet, while one set after a run appends to the
// existing controls.
void DevCanvas::SetContentBuilder(std::function<bool()> ready, std::function<void()> build) {
    builderReady = std::move(ready);
    builder = std::move(build);
}

void DevCanvas::Draw() {
    if (menuShown && builder && (!builderReady || builderReady())) {
        // The builder is emptied before it runs, so it does not run again on the next pass even if
        // it throws, and it may itself set a new builder without that being overwritten.
        const std::function<void()> build = std::exchange(builder, {});
        build();
    }
    // Checked separately from the build step, so fresh content shows in the same pass; until the
    // builder is ready, the panel is drawn with whatever it already has.
    if (menuShown) {
        devMenu.Draw();
        return;
    }
    if (CustomGUI::Button(MenuButtonRect(), MENU_LABEL)) ShowMenu();
}

// ---- builder ----

void DevMenuManager::Initialize(const BaseDevContent& content) {
    DevMenu& menu = DevCanvas::Instance().Menu();
    for (const std::shared_ptr<Widget>& model : content.Widgets()) {
        Widget* widget = model.get();
        if (auto* button = dynamic_cast<ButtonWidget*>(widget)) menu.AddButton(*button);
        else if (auto* color = dynamic_cast<ColorWidget*>(widget)) menu.AddColor(*color);
        else if (auto input = std::dynamic_pointer_cast<InputWidget>(model)) menu.AddInputField(input);
        else if (auto* choice = dynamic_cast<SwitchWidget*>(widget)) menu.AddSwitcher(*choice);
        else if (auto* tumbler = dynamic_cast<TumblerWidget*>(widget)) menu.AddTumbler(*tumbler);
        else if (auto* separator = dynamic_cast<SeparatorWidget*>(widget)) menu.AddSeparator(*separator);
        else throw Cairn::NotImplementedException(widget ? "DevMenu: no control for this widget model" : "DevMenu: null widget model");
    }
}

} // namespace DevMenu
