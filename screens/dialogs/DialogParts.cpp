/*
 * Assembles dialog scenes from engine objects, giving the panels, labels and buttons one common
 * look. Each helper creates an object, hangs it under the given parent and returns the part the
 * caller needs for wiring, so a scene is built from the root down. Bind and Unbind form a pair
 * around a button's press event, matched by the owner pointer. The helpers keep no state between
 * calls.
 */
#include "screens/dialogs/DialogParts.h"

#include <utility>

#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace DialogParts {

namespace {

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Engine::Color PANEL_COLOR(0.16f, 0.18f, 0.25f, 0.96f);
const Engine::Color BUTTON_COLOR(0.30f, 0.55f, 0.85f, 1.0f);

} // namespace

std::string LocalizedText(const std::string& key) {
    // The instance is checked before it is used, so text asked for without a localization manager
    // comes back as its key.
    if (key.empty() || !Engine::LocalizationManager::HasInstance()) return key;
    const Engine::LocalizedEntry* entry = Engine::LocalizationManager::Instance().GetLocalizedEntry(key);
    // Both a missing entry and an entry without text fall back to the key, so an untranslated
    // "Message.Yes" shows as exactly that.
    return entry && entry->Text ? *entry->Text : key;
}

Engine::GameObject* CreateRoot(const char* name) {
    Engine::GameObject* root = Engine::GameObject::CreateUI(name);
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    return root;
}

Engine::RectTransform* AddFrame(Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* frame = Engine::GameObject::CreateUI("Frame");
    frame->GetTransform()->SetParent(parent, false);
    auto* rect = dynamic_cast<Engine::RectTransform*>(frame->GetTransform());
    // The size is given twice: here to the rect, which callers get back to hang children on, and
    // below to the sprite that draws the panel. The result is null if the transform is not a
    // RectTransform.
    if (rect) rect->SetSizeDelta(size);
    auto* panel = frame->AddComponent<Engine::SpriteRenderer>();
    panel->SetSprite(Ui::WidgetSprite("frame"));
    panel->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    panel->SetSize(size);
    panel->SetColor(PANEL_COLOR);
    return rect;
}

TextLabel* AddLabel(Engine::Transform* parent, const char* name, float y, int fontSize, const std::string& text) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, 0.0f));
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(LABEL_COLOR);
    label->SetFontSize(fontSize);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    label->SetText(text);
    return label;
}

Button* AddButton(Engine::Transform* parent, const char* name, Engine::Vector2 position, Engine::Vector2 size,
                  const std::string& text, TextLabel** label) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Engine::Vector3(position.x, position.y, 0.0f));
    auto* face = object->AddComponent<Engine::SpriteRenderer>();
    face->SetSprite(Ui::WidgetSprite("frame"));
    face->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    face->SetSize(size);
    face->SetColor(BUTTON_COLOR);
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    // The collider has the size of the face, so the tap area matches what is drawn.
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    auto* button = object->AddComponent<Button>();
    button->Collider = collider;
    // Parented to the button at height 0, so the label sits in its middle and moves with it.
    TextLabel* made = AddLabel(object->GetTransform(), "Label", 0.0f, 52, text);
    if (label) *label = made;
    return button;
}

void Bind(Button* button, const void* owner, std::function<void()> action) {
    if (!button) return;
    // The action is moved into the handler and called unchecked, so it must not be empty. Whatever
    // it captures has to stay valid until Unbind is called with the same owner.
    button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(
        owner, [action = std::move(action)](Button*, const EventArgs&) { action(); }));
}

void Unbind(Button* button, const void* owner) {
    if (!button) return;
    // The key alone picks the handler to remove; the empty lambda is never meant to run.
    button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(owner, [](Button*, const EventArgs&) {}));
}

} // namespace DialogParts
