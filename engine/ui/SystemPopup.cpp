// The dialogs wait in the runtime's service state; one kept object ("SystemPopup") carries an
// overlay canvas sorted above every other and the behaviour that lays the open dialog out,
// reads the captured input for it and times the toast. Sizes follow the screen's shorter
// side, so the dialog looks the same on a phone's 1080 pixels and in a small window.
#include "engine/ui/SystemPopup.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/app/Screen.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/SystemText.h"

namespace Engine {

namespace {

constexpr const char* REGULAR_FONT = "Fonts/PT_Sans-Regular";
constexpr const char* BOLD_FONT = "Fonts/PT_Sans-Bold";

// Measures on a 1080-pixel-wide phone; everything scales with the screen's shorter side.
constexpr float kReferenceSide = 1080.0f;
// A share of the shorter side, applied directly and not through the unit: 1080 pixels give
// round(928.8) = 929.
constexpr float kPanelShare = 0.86f;
constexpr float kPadding = 64.0f;
constexpr float kTitleSize = 52.0f;
constexpr float kMessageSize = 42.0f;
constexpr float kTitleGap = 28.0f;
constexpr float kButtonGap = 40.0f;
constexpr float kButtonSize = 40.0f;
constexpr float kButtonHeight = 112.0f;
// Keeps short labels easy to hit: at unit 1 a label 50 wide wants 50 + 2 * 28 = 106 and gets 128.
constexpr float kButtonMinWidth = 128.0f;
constexpr float kButtonInset = 28.0f;
constexpr float kButtonMargin = 16.0f;
constexpr float kToastSize = 40.0f;
constexpr float kToastPaddingX = 48.0f;
constexpr float kToastPaddingY = 28.0f;
// Share of the screen's height below the toast; the next one is a share of its width, not of the
// shorter side.
constexpr float kToastBottomShare = 0.1f;
constexpr float kToastWidthShare = 0.8f;

const Color kDimColor(0.0f, 0.0f, 0.0f, 0.6f);
const Color kPanelColor(1.0f, 1.0f, 1.0f, 1.0f);
const Color kTitleColor(0.13f, 0.13f, 0.13f, 1.0f);
const Color kMessageColor(0.38f, 0.38f, 0.38f, 1.0f);
const Color kButtonTextColor(0.0f, 0.53f, 0.48f, 1.0f);
const Color kButtonPressedColor(0.0f, 0.0f, 0.0f, 0.1f);
const Color kToastColor(0.2f, 0.2f, 0.2f, 0.92f);
const Color kToastTextColor(1.0f, 1.0f, 1.0f, 1.0f);

// Must equal the size of PopupSpec::labels; the role numbers index both that array and the ones
// here.
constexpr int kRoles = 3;
// Left to right along the bottom of the panel.
constexpr PopupButton kRowOrder[kRoles] = {PopupButton::Neutral, PopupButton::Negative, PopupButton::Positive};

// What a press went down on.
enum class Target { None, Button0, Button1, Button2, Panel, Outside };

// Relies on Button0 to Button2 being consecutive and in role order: role 2 gives 1 + 2 = 3, which
// is Button2.
Target ButtonTarget(int role) { return static_cast<Target>(static_cast<int>(Target::Button0) + role); }

// Declared ahead because PopupState refers to the layer, while the layer's methods use State().
class PopupLayer;
// Takes the open dialog out, shows the next one, then answers the closed one.
void CloseOpenDialog(PopupResult result);

// The dialogs of one runtime and the layout of the open one.
struct PopupState {
    // An entry stays at the front for as long as its dialog is open, so an empty queue means that
    // no dialog shows and the input is not held.
    std::deque<PopupSpec> queue; // the open dialog first
    Ref<PopupLayer> layer;
    std::optional<std::string> toast;
    // In unscaled time, the clock that Update compares it with.
    float toastShownAt = 0.0f;
    // The open dialog's layout, in screen pixels.
    Rect panel;
    // By role, not by place in the row; empty for a role without a label. HitTest and ButtonRect
    // both read these, so they must follow what LayOut placed.
    std::array<std::optional<Rect>, kRoles> buttons;
    // The screen size LayOut last worked for; Update lays out again when it differs.
    int laidOutWidth = 0, laidOutHeight = 0;
};

PopupState& State() { return ServiceState<PopupState>(); }

// Tested before anything is queued or drawn. The null test has to come first, since the others
// call into the runtime.
bool RuntimeRunning() {
    Runtime* runtime = Runtime::Instance();
    return runtime && !runtime->IsQuitting() && !runtime->HasQuit() && runtime->MainThread().IsMainThread();
}

// A rect child placed by its bottom-left corner in its parent's pixel space.
RectTransform* Place(GameObject& object, const Rect& rect) {
    // The cast is unchecked: the object must come from GameObject::CreateUI, as those made by
    // Child do.
    auto* transform = static_cast<RectTransform*>(object.GetTransform());
    // With both anchors on the same corner the size delta is the whole size, and with the pivot
    // there too the anchored position is the bottom-left corner itself.
    transform->SetAnchorMin(Vector2(0, 0));
    transform->SetAnchorMax(Vector2(0, 0));
    transform->SetPivot(Vector2(0, 0));
    transform->SetAnchoredPosition(Vector2(rect.x, rect.y));
    transform->SetSizeDelta(Vector2(rect.width, rect.height));
    return transform;
}

GameObject* Child(Transform* parent, const char* name) {
    GameObject* object = GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    return object;
}

// A group stretched over its parent, switched on and off as one.
GameObject* Group(Transform* parent, const char* name) {
    GameObject* object = Child(parent, name);
    auto* transform = static_cast<RectTransform*>(object->GetTransform());
    transform->SetAnchorMin(Vector2(0, 0));
    transform->SetAnchorMax(Vector2(1, 1));
    // The anchors span the parent, so a zero delta means exactly the parent's size, and the group
    // follows the screen without being placed again.
    transform->SetSizeDelta(Vector2(0, 0));
    return object;
}

Image* Panel(Transform* parent, const char* name, const Color& color) {
    Image* image = Child(parent, name)->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

SystemText* Text(Transform* parent, const char* name, const Color& color) {
    SystemText* text = Child(parent, name)->AddComponent<SystemText>();
    text->SetColor(color);
    return text;
}

// The overlay that draws the open dialog and the toast and reads the input for the dialog.
class PopupLayer : public Behaviour {
public:
    void Build();
    // Shows the open dialog (or hides the dialog when none is open) and lays it out.
    void Present();
    void LayOut();
    void ShowToast();

protected:
    void Update() override;

private:
    // The label is a sibling of its background, not a child, so LayOut has to place and switch
    // both.
    struct ButtonView {
        Ref<Image> back;
        Ref<SystemText> label;
    };

    void ReadInput();
    Target HitTest(Vector2 point) const;
    void Begin(int finger, Vector2 point);
    void End(int finger, Vector2 point, bool released);
    void Hover(int finger, Vector2 point);
    void LayOutToast();

    Ref<GameObject> _dialog, _toastGroup;
    Ref<Image> _dim, _panel, _toastBack;
    Ref<SystemText> _title, _message, _toastText;
    std::array<ButtonView, kRoles> _buttons;
    // The press being followed: its finger (-1 the mouse), where it went down, and whether
    // it has one at all.
    bool _pressing = false;
    int _finger = 0;
    Target _pressTarget = Target::None;
};

// Makes the objects once; later dialogs and toasts reuse them with other texts and places.
// Siblings are made from back to front: the dim, the panel, the texts, the buttons, then the toast
// group above the whole dialog. Both groups start switched off, until Present or ShowToast has
// something to show.
void PopupLayer::Build() {
    Transform* root = GetTransform();
    GameObject* dialog = Group(root, "Dialog");
    _dialog = dialog;
    _dim = Panel(dialog->GetTransform(), "Dim", kDimColor);
    _panel = Panel(dialog->GetTransform(), "Panel", kPanelColor);
    _title = Text(dialog->GetTransform(), "Title", kTitleColor);
    _message = Text(dialog->GetTransform(), "Message", kMessageColor);
    for (int role = 0; role < kRoles; ++role) {
        // Transparent at rest; Hover tints it while it is pressed.
        _buttons[role].back = Panel(dialog->GetTransform(), "Button", Color(0, 0, 0, 0));
        _buttons[role].label = Text(dialog->GetTransform(), "Label", kButtonTextColor);
        _buttons[role].label->SetAlignment(SystemTextAlignment::Center);
    }
    dialog->SetActive(false);

    GameObject* toast = Group(root, "Toast");
    _toastGroup = toast;
    _toastBack = Panel(toast->GetTransform(), "Back", kToastColor);
    _toastText = Text(toast->GetTransform(), "Text", kToastTextColor);
    _toastText->SetAlignment(SystemTextAlignment::Center);
    toast->SetActive(false);
}

// Runs whenever the front of the queue changes: from Show for the first dialog and from
// CloseOpenDialog after one has gone. It fills in the texts and fonts, then leaves sizes and
// places to LayOut.
void PopupLayer::Present() {
    PopupState& state = State();
    // Forgets a press begun on the previous dialog, so that letting go of it cannot answer the
    // next one.
    _pressing = false;
    if (state.queue.empty()) {
        _dialog->SetActive(false);
        // Drops the old rects so that no closed dialog's layout stays in the state.
        state.buttons = {};
        state.panel = Rect();
        return;
    }
    const PopupSpec& spec = state.queue.front();
    Font* regular = Font::Load(REGULAR_FONT);
    Font* bold = Font::Load(BOLD_FONT);
    // Without the bold face the regular one is thickened.
    const FontStyle boldStyle = bold ? FontStyle::Normal : FontStyle::Bold;
    if (!bold) bold = regular;
    _title->SetFont(bold);
    _title->SetStyle(boldStyle);
    _title->SetText(spec.title);
    _message->SetFont(regular);
    _message->SetText(spec.message);
    for (int role = 0; role < kRoles; ++role) {
        SystemText* label = _buttons[role].label.Get();
        // Only the Positive label can be bold, and only when the spec asks for it.
        const bool accent = spec.boldAccept && role == static_cast<int>(PopupButton::Positive);
        label->SetFont(accent ? bold : regular);
        label->SetStyle(accent ? boldStyle : FontStyle::Normal);
        // The objects are shared by all dialogs, so a role without a label is emptied here and
        // hidden in LayOut.
        label->SetText(spec.labels[role].value_or(std::string()));
        _buttons[role].back->SetColor(Color(0, 0, 0, 0));
    }
    _dialog->SetActive(true);
    // Last, because it measures the texts with the fonts and styles set above.
    LayOut();
}

// Computes sizes from the text upwards: the panel's width is fixed by the screen, the texts are
// measured within it, and their heights give the panel's height. Called for a new dialog and for a
// changed screen size.
void PopupLayer::LayOut() {
    PopupState& state = State();
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // Noted before the early return below; otherwise, with no dialog open, Update would lay out
    // again every frame after a resize.
    state.laidOutWidth = Screen::Width();
    state.laidOutHeight = Screen::Height();
    // Ahead of the test for an open dialog, since a toast can show without one.
    LayOutToast();
    if (state.queue.empty()) return;
    const PopupSpec& spec = state.queue.front();
    // A screen 540 wide and 960 high gives a unit of 0.5, so the padding of 64 becomes 32. The
    // lower limit of 1 keeps the unit above zero when the screen has no size.
    const float unit = std::max(1.0f, std::min(width, height)) / kReferenceSide;
    auto scaled = [unit](float value) { return std::round(value * unit); };

    Place(*_dim->GetGameObject(), Rect(0, 0, width, height));
    // Taken from the shorter side, so turning a 1080 by 1920 screen leaves the panel 929 wide.
    const float panelWidth = std::round(std::min(width, height) * kPanelShare);
    const float padding = scaled(kPadding);
    const float inner = panelWidth - 2.0f * padding;
    // Font sizes go in before measuring, because the line breaks and heights depend on them.
    _title->SetFontSize(static_cast<int>(scaled(kTitleSize)));
    _message->SetFontSize(static_cast<int>(scaled(kMessageSize)));
    const float titleHeight = _title->Measure(inner).y;
    const float messageHeight = _message->Measure(inner).y;

    bool anyButton = false;
    std::array<float, kRoles> buttonWidths{};
    for (int role = 0; role < kRoles; ++role) {
        SystemText* label = _buttons[role].label.Get();
        label->SetFontSize(static_cast<int>(scaled(kButtonSize)));
        if (!spec.labels[role]) continue;
        anyButton = true;
        // Measured with 0, that is without a width limit, so a label breaks only at its own line
        // feeds.
        buttonWidths[role] = std::max(scaled(kButtonMinWidth), label->Measure(0).x + 2.0f * scaled(kButtonInset));
    }
    const float rowHeight = anyButton ? scaled(kButtonHeight) : 0.0f;
    const float margin = scaled(kButtonMargin);
    // The gap counts only between two texts that are both there. At unit 1, a title 60 high and a
    // message 100 high give 64 + 60 + 28 + 100 = 252; buttons add 40 + 112 + 16 for 420, while
    // without any the bottom padding makes it 316.
    float panelHeight = padding + titleHeight + (titleHeight > 0 && messageHeight > 0 ? scaled(kTitleGap) : 0.0f) + messageHeight;
    panelHeight += anyButton ? scaled(kButtonGap) + rowHeight + margin : padding;
    panelHeight = std::min(panelHeight, height);
    const float left = std::round((width - panelWidth) * 0.5f), bottom = std::round((height - panelHeight) * 0.5f);
    state.panel = Rect(left, bottom, panelWidth, panelHeight);
    Place(*_panel->GetGameObject(), state.panel);

    // The y axis points up, so the texts are placed downwards from the top. For the 420 panel on a
    // screen 1920 high, bottom is 750 and top 1106; the title takes 1046 to 1106 and the message
    // 918 to 1018. The button row ends at 766 + 112 = 878, which leaves the gap of 40.
    const float top = bottom + panelHeight - padding;
    Place(*_title->GetGameObject(), Rect(left + padding, top - titleHeight, inner, titleHeight));
    const float messageTop = top - titleHeight - (titleHeight > 0 ? scaled(kTitleGap) : 0.0f);
    Place(*_message->GetGameObject(), Rect(left + padding, messageTop - messageHeight, inner, messageHeight));

    // Neutral keeps to the left edge; Negative and Positive line up from the right.
    state.buttons = {};
    const float rowBottom = bottom + margin;
    // The right edge still free for the next button. With the panel from 76 to 1005 it starts at
    // 989; a Positive 200 wide goes to 789, and a Negative of the same width to 789 - 8 - 200 =
    // 581.
    float right = left + panelWidth - margin;
    // Backwards through the row, so Positive takes the corner first and Negative moves into it
    // when there is no Positive.
    for (int i = kRoles - 1; i >= 0; --i) {
        const int role = static_cast<int>(kRowOrder[i]);
        ButtonView& view = _buttons[role];
        view.back->GetGameObject()->SetActive(spec.labels[role].has_value());
        view.label->GetGameObject()->SetActive(spec.labels[role].has_value());
        if (!spec.labels[role]) continue;
        const float x = kRowOrder[i] == PopupButton::Neutral ? left + margin : right - buttonWidths[role];
        // Neutral is placed from the left and must not use up room on the right.
        if (kRowOrder[i] != PopupButton::Neutral) right = x - margin * 0.5f;
        const Rect rect(x, rowBottom, buttonWidths[role], rowHeight);
        state.buttons[role] = rect;
        Place(*view.back->GetGameObject(), rect);
        const float lineHeight = view.label->LineHeight();
        // The label's rect is one line high and centred in the button; at unit 1 a line of 48
        // starts (112 - 48) / 2 = 32 above the button's bottom.
        Place(*view.label->GetGameObject(),
              Rect(x, std::round(rowBottom + (rowHeight - lineHeight) * 0.5f), buttonWidths[role], lineHeight));
    }
}

void PopupLayer::ShowToast() {
    PopupState& state = State();
    Font* regular = Font::Load(REGULAR_FONT);
    _toastText->SetFont(regular);
    _toastText->SetText(state.toast.value_or(std::string()));
    // Laid out only after the text is set, as the background takes its size from the measured
    // text.
    _toastGroup->SetActive(state.toast.has_value());
    LayOutToast();
}

void PopupLayer::LayOutToast() {
    PopupState& state = State();
    if (!state.toast) return;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    const float unit = std::max(1.0f, std::min(width, height)) / kReferenceSide;
    const float paddingX = std::round(kToastPaddingX * unit), paddingY = std::round(kToastPaddingY * unit);
    _toastText->SetFontSize(static_cast<int>(std::round(kToastSize * unit)));
    // The limit covers background and padding together: on a screen 1080 wide the text may take
    // 864 - 96 = 768.
    const Vector2 text = _toastText->Measure(std::round(width * kToastWidthShare) - 2.0f * paddingX);
    // Centres the text and then steps out by the padding: a text 300 wide gives a background at
    // 390 - 48 = 342 that is 396 wide.
    const Rect back(std::round((width - text.x) * 0.5f - paddingX), std::round(height * kToastBottomShare),
                    text.x + 2.0f * paddingX, text.y + 2.0f * paddingY);
    Place(*_toastBack->GetGameObject(), back);
    Place(*_toastText->GetGameObject(), Rect(back.x + paddingX, back.y + paddingY, text.x, text.y));
}

// The order matters: an expired toast goes first so that it is not laid out again, and input comes
// last so that presses are tested against the current screen's layout.
void PopupLayer::Update() {
    PopupState& state = State();
    // Unscaled time lets the toast end even while the game's time scale is zero.
    if (state.toast && Time::UnscaledTime() - state.toastShownAt >= SystemPopup::TOAST_SECONDS) {
        state.toast.reset();
        _toastGroup->SetActive(false);
    }
    if (state.laidOutWidth != Screen::Width() || state.laidOutHeight != Screen::Height()) LayOut();
    if (!state.queue.empty()) ReadInput();
}

// Buttons are tested before the panel because they lie inside it; the other way round each press
// on one would count as a press on the panel.
Target PopupLayer::HitTest(Vector2 point) const {
    const PopupState& state = State();
    for (int role = 0; role < kRoles; ++role)
        if (state.buttons[role] && state.buttons[role]->Contains(point)) return ButtonTarget(role);
    return state.panel.Contains(point) ? Target::Panel : Target::Outside;
}

void PopupLayer::Begin(int finger, Vector2 point) {
    if (_pressing) return; // one press at a time; other fingers are ignored
    _pressing = true;
    _finger = finger;
    _pressTarget = HitTest(point);
    // Tints the button in the same frame as the press, without waiting for the finger to move.
    Hover(finger, point);
}

// Recomputes the tint from the current point, so it goes when the finger slides off the button and
// returns when it slides back. Also called for a mouse that isn't pressing, which the first test
// turns away.
void PopupLayer::Hover(int finger, Vector2 point) {
    if (!_pressing || finger != _finger) return;
    const bool over = HitTest(point) == _pressTarget;
    for (int role = 0; role < kRoles; ++role)
        _buttons[role].back->SetColor(over && _pressTarget == ButtonTarget(role) ? kButtonPressedColor : Color(0, 0, 0, 0));
}

// A press ends; released on what it went down on, it acts: a button answers, outside the
// panel a cancelable dialog is cancelled.
void PopupLayer::End(int finger, Vector2 point, bool released) {
    if (!_pressing || finger != _finger) return;
    // Cleared even when the press does not act, or no later press could begin.
    _pressing = false;
    const Target target = _pressTarget;
    for (ButtonView& view : _buttons) view.back->SetColor(Color(0, 0, 0, 0));
    if (!released || HitTest(point) != target) return;
    // The cast needs PopupButton and PopupResult to number the three roles alike.
    for (int role = 0; role < kRoles; ++role)
        if (target == ButtonTarget(role)) return CloseOpenDialog(static_cast<PopupResult>(role));
    // The queue cannot be empty here: ReadInput tests it before each touch and before the mouse. A
    // press that went down on the panel matches neither case and does nothing.
    if (target == Target::Outside && State().queue.front().cancelable) CloseOpenDialog(PopupResult::Cancelled);
}

void PopupLayer::ReadInput() {
    PopupState& state = State();
    // The key is consumed even when the dialog is not cancelable, and this frame's touches and
    // mouse are then skipped.
    if (Input::GetCapturedKeyDown(KeyCode::Escape)) {
        if (state.queue.front().cancelable) CloseOpenDialog(PopupResult::Cancelled);
        return;
    }
    const int count = Input::CapturedTouchCount();
    // The queue is tested on each turn because End may close the last dialog, and its answer may
    // open another.
    for (int i = 0; i < count && !state.queue.empty(); ++i) {
        const Touch touch = Input::GetCapturedTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            Begin(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Hover(touch.fingerId, touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            End(touch.fingerId, touch.position, touch.phase == TouchPhase::Ended);
            break;
        }
    }
    // When the mouse is simulated as a touch, the loop above has already handled it; reading it
    // again would handle one click twice.
    if (state.queue.empty() || Input::SimulateTouchWithMouse()) return;
    // The mouse drives no touch: it presses for itself.
    constexpr int kMouse = -1;
    const Vector2 mouse(Input::MousePosition());
    // Down before up, so a click that starts and ends within one frame still answers.
    if (Input::GetCapturedMouseButtonDown(0)) Begin(kMouse, mouse);
    Hover(kMouse, mouse);
    if (Input::GetCapturedMouseButtonUp(0)) End(kMouse, mouse, true);
}

// The layer of the current runtime, made on first use.
PopupLayer* Layer() {
    PopupState& state = State();
    // Made anew if the kept object has been destroyed, since the reference then yields null.
    if (PopupLayer* layer = state.layer.Get()) return layer;
    GameObject* root = GameObject::CreateUI("SystemPopup");
    // Keeps the layer through scene changes, so an open dialog outlives the scene it was shown in.
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(std::numeric_limits<int>::max());
    PopupLayer* layer = root->AddComponent<PopupLayer>();
    layer->Build();
    state.layer = layer;
    return layer;
}

// The dialog leaves the queue before its answer runs. If it were still at the front, a dialog
// shown from the answer would be taken for a waiting one.
void CloseOpenDialog(PopupResult result) {
    PopupState& state = State();
    if (state.queue.empty()) return;
    // Moved out because the entry is destroyed by the pop, while its callback is still needed at
    // the end.
    PopupSpec closed = std::move(state.queue.front());
    state.queue.pop_front();
    // Released only after the last dialog; between two queued ones the input stays held.
    if (state.queue.empty()) Input::SetCaptured(false);
    Layer()->Present();
    // Last, so that the answer may show another dialog.
    if (closed.onClosed) GuardedCall("SystemPopup", [&] { closed.onClosed(result); });
}

} // namespace

void SystemPopup::Show(PopupSpec spec) {
    if (!RuntimeRunning()) {
        Debug::LogWarning("SystemPopup: \"" + spec.title + "\" dropped: no running runtime on this thread");
        return;
    }
    PopupState& state = State();
    state.queue.push_back(std::move(spec));
    // An earlier dialog is open and already holds the input; CloseOpenDialog presents this one
    // when its turn comes.
    if (state.queue.size() > 1) return;
    Input::SetCaptured(true);
    Layer()->Present();
}

bool SystemPopup::IsShowing() { return !State().queue.empty(); }

int SystemPopup::WaitingCount() {
    const std::size_t size = State().queue.size();
    // The open dialog is not counted: three in the queue give 2. The test also keeps the unsigned
    // size from wrapping below zero.
    return size > 1 ? static_cast<int>(size - 1) : 0;
}

// The pointer holds while this dialog is open, also when others are queued behind it, since adding
// at the end of a deque moves no element. It dangles once the dialog closes.
const PopupSpec* SystemPopup::Current() {
    const PopupState& state = State();
    return state.queue.empty() ? nullptr : &state.queue.front();
}

void SystemPopup::ShowToast(std::string text) {
    if (!RuntimeRunning()) {
        Debug::LogWarning("SystemPopup: toast \"" + text + "\" dropped: no running runtime on this thread");
        return;
    }
    PopupState& state = State();
    state.toast = std::move(text);
    // Set anew for each toast, so a replacement gets its full time.
    state.toastShownAt = Time::UnscaledTime();
    Layer()->ShowToast();
}

std::optional<std::string> SystemPopup::ToastText() { return State().toast; }

std::optional<Rect> SystemPopup::PanelRect() {
    const PopupState& state = State();
    if (state.queue.empty()) return std::nullopt;
    return state.panel;
}

std::optional<Rect> SystemPopup::ButtonRect(PopupButton role) {
    const PopupState& state = State();
    if (state.queue.empty()) return std::nullopt;
    // Empty when the open dialog has no label for the role.
    return state.buttons[static_cast<int>(role)];
}

} // namespace Engine
