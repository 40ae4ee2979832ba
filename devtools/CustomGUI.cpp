/*
 * Builds an immediate-mode debug overlay on top of pooled scene objects. Update handles the toggle
 * gesture, rewinds the slot counter and, while the overlay is on, raises the two events; listeners
 * answer with draw calls, and a call takes the next pooled entry, reshapes it and shows it.
 * Entries that no call claimed are then hidden. A tap is stored on the entry by its button's
 * handler and returned by the next draw call that lands on the same slot, so taps follow the
 * drawing order, not the caption.
 */
#include "devtools/CustomGUI.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/core/Game.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

// The font and colour of every label here.
constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

// Kept outside the component, so subscriptions, the switch and the font size do not go away with a
// destroyed CustomGUI.
struct OverlayState {
    Engine::Event<> onDebugGUI;
    Engine::Event<> onDebugGUITop;
    bool needShowDebugGUI = false;
    int buttonFontSize = CustomGUI::DEFAULT_BUTTON_FONT_SIZE;
};
OverlayState& State() { return Engine::ServiceState<OverlayState>(); }

// In front of every screen and dialog of the dialog camera.
constexpr float OVERLAY_PLANE_DISTANCE = 2.0f;
// Backgrounds use this order and captions the next one up, 30001, so a caption sorts in front of
// its own background.
constexpr int OVERLAY_SORTING_ORDER = 30000;
const Engine::Color BUTTON_COLOR(0.1f, 0.1f, 0.1f, 0.8f);

} // namespace

Engine::Event<>& CustomGUI::OnDebugGUI() {
    // Called for its side effect: the events are raised from Update, so without a component a
    // subscriber would not be called.
    Instance();
    return State().onDebugGUI;
}

Engine::Event<>& CustomGUI::OnDebugGUITop() {
    Instance();
    return State().onDebugGUITop;
}

bool CustomGUI::NeedShowDebugGUI() { return State().needShowDebugGUI; }

void CustomGUI::SetNeedShowDebugGUI(bool show) { State().needShowDebugGUI = show; }

bool CustomGUI::Button(const Engine::Rect& rect, const std::string& label) {
    // Looks the component up without creating it, so a draw call made outside a pass leaves the
    // scene as it was.
    CustomGUI* gui = InstanceIfExist();
    if (!gui || !gui->_inPass) return false;
    return gui->Draw(Kind::Button, rect, label, BUTTON_COLOR, State().buttonFontSize);
}

void CustomGUI::Label(const Engine::Rect& rect, const std::string& text, const Engine::Color& color, int fontSize) {
    CustomGUI* gui = InstanceIfExist();
    if (gui && gui->_inPass) gui->Draw(Kind::Label, rect, text, color, fontSize);
}

void CustomGUI::Box(const Engine::Rect& rect, const Engine::Color& color) {
    CustomGUI* gui = InstanceIfExist();
    // The empty text keeps boxes out of ShownTexts, and size 0 makes Draw leave the pooled label's
    // font size alone.
    if (gui && gui->_inPass) gui->Draw(Kind::Box, rect, {}, color, 0);
}

int CustomGUI::ButtonFontSize() { return State().buttonFontSize; }

void CustomGUI::SetButtonFontSize(int size) { State().buttonFontSize = size; }

std::vector<std::string> CustomGUI::ShownTexts() const {
    std::vector<std::string> texts;
    // Update rewinds _used at its start, not its end, so between updates it still bounds the last
    // pass; entries beyond it may hold old texts.
    for (std::size_t i = 0; i < _used && i < _entries.size(); ++i)
        if (!_entries[i].text.empty()) texts.push_back(_entries[i].text);
    return texts;
}

void CustomGUI::Awake() {
    SingletonSceneComponent::Awake();
    BuildCanvas();
}

void CustomGUI::OnDestroy() {
    // Removal goes by the key, this component, so the empty handler only serves to build a
    // matching delegate.
    for (Entry& entry : _entries)
        if (::Button* button = entry.button.Get()) button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(this, [](::Button*, const EventArgs&) {}));
    SingletonSceneComponent::OnDestroy();
}

void CustomGUI::BuildCanvas() {
    Engine::GameObject* object = Engine::GameObject::CreateUI("DebugOverlay");
    object->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    // This mode draws through a camera, which Update assigns as soon as the game offers one.
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(OVERLAY_PLANE_DISTANCE);
    canvas->SetSortingOrder(OVERLAY_SORTING_ORDER);
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    // One overlay unit per screen pixel.
    scaler->SetUiScaleMode(Engine::ScaleMode::ConstantPixelSize);
    // Draw positions entries in raw screen pixels; another scale factor would shift and resize all
    // of them.
    scaler->SetScaleFactor(1.0f);
    scaler->SetReferencePixelsPerUnit(1.0f);
    _canvas = canvas;
}

// Grows the pool up to the index and returns that entry. The reference holds only until the next
// growth, since push_back may move the elements.
CustomGUI::Entry& CustomGUI::EntryAt(std::size_t index) {
    // Entries are made once and reused; their handlers find them by index, as the vector moves.
    while (_entries.size() <= index) {
        const std::size_t slot = _entries.size();
        Engine::GameObject* object = Engine::GameObject::CreateUI("DebugButton");
        object->GetTransform()->SetParent(_canvas->GetTransform(), false);
        auto* background = object->AddComponent<Engine::SpriteRenderer>();
        background->SetSprite(Ui::WidgetSprite("frame"));
        background->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        background->SetColor(BUTTON_COLOR);
        background->SetSortingOrder(OVERLAY_SORTING_ORDER);
        auto* collider = object->AddComponent<Engine::BoxCollider2D>();
        collider->SetIsTrigger(true);
        auto* button = object->AddComponent<::Button>();
        button->Collider = collider;
        button->DisableSfx = true;
        Engine::GameObject* text = Engine::GameObject::CreateUI("Label");
        text->GetTransform()->SetParent(object->GetTransform(), false);
        auto* label = text->AddComponent<TextLabel>();
        label->SetFont(Engine::Font::Load(LABEL_FONT));
        label->SetColor(LABEL_COLOR);
        label->SetFontSize(DEFAULT_BUTTON_FONT_SIZE);
        label->SetSortingOrder(OVERLAY_SORTING_ORDER + 1);
        // The handler goes through a Ref because the component may be gone when the tap comes. It
        // also ignores a slot that currently serves as a label or box.
        const Engine::Ref<CustomGUI> self(this);
        button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(this, [self, slot](::Button*, const EventArgs&) {
            if (CustomGUI* gui = self.Get(); gui && slot < gui->_entries.size() && gui->_entries[slot].clickable)
                gui->_entries[slot].tapped = true;
        }));
        _entries.push_back(Entry{object, button, label, false, false, {}});
    }
    return _entries[index];
}

// Dresses the next pooled entry as a button, label or box and answers whether a tap was waiting on
// it. Without a canvas it returns before claiming a slot; if the entry's object was destroyed, the
// slot stays claimed and later calls keep their positions.
bool CustomGUI::Draw(Kind kind, const Engine::Rect& rect, const std::string& text, const Engine::Color& color, int fontSize) {
    if (!_canvas) return false;
    Entry& entry = EntryAt(_used++);
    Engine::GameObject* object = entry.object.Get();
    if (!object) return false;
    object->SetActive(true);
    // Screen pixels from the top left to the canvas's centred, y-up space.
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // On a 1920x1080 screen a rectangle at (0, 0) of 200x100 has its centre at (100, 50), which
    // becomes x = 100 - 960 = -860 and y = 540 - 50 = 490.
    const float x = rect.x + rect.width * 0.5f - width * 0.5f;
    const float y = height * 0.5f - (rect.y + rect.height * 0.5f);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(x, y, 0.0f));
    const Engine::Vector2 size(rect.width, rect.height);
    const bool clickable = kind == Kind::Button;
    if (auto* background = object->GetComponent<Engine::SpriteRenderer>()) {
        background->SetEnabled(kind != Kind::Label);
        background->SetSize(size);
        background->SetColor(color);
    }
    if (auto* collider = object->GetComponent<Engine::BoxCollider2D>()) {
        // The object is reused for all three kinds, so the collider is switched each time; a label
        // or box must not catch taps.
        collider->SetEnabled(clickable);
        collider->SetSize(size);
    }
    // A tap survives only if the slot was a button before and still is. This has to run before the
    // next line overwrites the previous kind.
    if (!clickable || !entry.clickable) entry.tapped = false;
    entry.clickable = clickable;
    entry.text = text;
    if (TextLabel* label = entry.label.Get()) {
        label->SetText(text);
        // A caption keeps to its button: a bold letter is about 0.62 of the font size wide.
        if (clickable && !text.empty())
            fontSize = std::min(fontSize, std::max(1, static_cast<int>(rect.width / (0.62f * static_cast<float>(text.size())))));
        // For example, a 10-byte caption in a button 200 pixels wide gives 200 / 6.2 = 32, so a
        // requested 36 becomes 32.
        if (fontSize > 0) label->SetFontSize(fontSize);
        label->SetColor(clickable ? LABEL_COLOR : color);
        label->SetHorizontal(clickable ? TextLabel::HorizontalAlignment::Center : TextLabel::HorizontalAlignment::Left);
        label->SetVertical(TextLabel::VerticalAlignment::Center);
        // A label's text starts at the rectangle's left edge, a button's stands in its middle;
        // both are centred in the height.
        const Engine::Vector3 anchor = clickable ? Engine::Vector3(0.0f, 0.0f, 0.0f) : Engine::Vector3(-size.x * 0.5f, 0.0f, 0.0f);
        label->GetTransform()->SetLocalPosition(anchor);
    }
    ++_shown;
    // Reading the tap also clears it, which is what limits a tap to a single true answer.
    return std::exchange(entry.tapped, false);
}

// Flips the overlay once per gesture. Four resting fingers count as pressed on every update, so
// the latch blocks further flips until an update sees the gesture released.
void CustomGUI::UpdateToggle() {
    bool pressed = false;
    if (Engine::Application::IsMobilePlatform()) pressed = Engine::Input::TouchCount() == 4;
    else pressed = Engine::Input::GetMouseButtonDown(1);
    if (!pressed) {
        _latch = false;
        return;
    }
    if (_latch) return;
    _latch = true;
    SetNeedShowDebugGUI(!NeedShowDebugGUI());
}

void CustomGUI::Update() {
    const bool development = Engine::Application::IsDevelopmentBuild();
    if (development) UpdateToggle();
    // Tried on every update while the canvas has no camera, since the game may register later than
    // the overlay is built.
    if (Engine::Canvas* canvas = _canvas.Get(); canvas && !canvas->WorldCamera())
        if (Game* game = Game::Registered()) canvas->SetWorldCamera(game->DialogCamera.Get());

    // Reset even when the overlay is off: with no slots claimed, the loop at the end hides the
    // whole pool.
    _used = 0;
    _shown = 0;
    if (development && NeedShowDebugGUI()) {
        _inPass = true;
        State().onDebugGUI.Invoke();
        State().onDebugGUITop.Invoke();
        _inPass = false;
    }
    // Buttons not drawn in this pass leave the screen (and forget a tap they had).
    for (std::size_t i = _used; i < _entries.size(); ++i) {
        // Without this an old tap would fire when the slot is next drawn as a button.
        _entries[i].tapped = false;
        if (Engine::GameObject* object = _entries[i].object.Get(); object && object->ActiveSelf()) object->SetActive(false);
    }
}
