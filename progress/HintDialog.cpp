/*
 * Builds the hint dialog's scene by code and handles its three choices: pay gems, watch a video or
 * refuse. BuildHintDialogScene creates the widgets and stores references to them in the
 * HintDialog; OnLoaded later hooks up the buttons and fills in the price. Both ways of getting a
 * hint first raise the stock in StatisticsManager, then go through UseHint, which raises the event
 * and closes with success. The refusal goes straight to Close, which sends an analytics event.
 */
#include "progress/HintDialog.h"

#include <memory>
#include <utility>

#include "engine/core/Format.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/GemsMarkers.h"
#include "progress/ShopManager.h"
#include "progress/StatisticsManager.h"
#include "ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/PopupMessage.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace {

// The font and colour of every label here.
constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

// Kept in the runtime's service state rather than in the dialog, so a listener can subscribe
// before a dialog exists and stays subscribed after one is destroyed.
struct HintDialogEvents {
    Engine::Event<std::string> hintUse;
};
HintDialogEvents& Events() { return Engine::ServiceState<HintDialogEvents>(); }

constexpr const char* TITLE_KEY = "Hint.Title";
constexpr const char* VIDEO_KEY = "Hint.WatchVideo";
constexpr const char* CLOSE_KEY = "Hint.Close";
const Engine::Vector2 PANEL_SIZE(860.0f, 760.0f);
const Engine::Vector2 BUTTON_SIZE(700.0f, 150.0f);
const Engine::Color PANEL_COLOR(0.16f, 0.18f, 0.25f, 0.96f);
const Engine::Color GEMS_BUTTON_COLOR(0.18f, 0.55f, 0.36f, 1.0f);
const Engine::Color VIDEO_BUTTON_COLOR(0.24f, 0.42f, 0.78f, 1.0f);
// The refusal is a plain text.
const Engine::Color CLOSE_BUTTON_COLOR(0.0f, 0.0f, 0.0f, 0.0f);

// An empty key comes back without a lookup, and a key with no entry or no text comes back as
// itself, so a missing translation shows on screen as its key, such as "Hint.Title".
std::string LocalizedText(const std::string& key) {
    if (key.empty()) return key;
    const Engine::LocalizedEntry* entry = Engine::LocalizationManager::Instance().GetLocalizedEntry(key);
    return entry && entry->Text ? *entry->Text : key;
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

// A button of the dialog: a touch area with a label.
template <class ButtonType = Button>
ButtonType* AddButton(Engine::Transform* parent, const char* name, float y, const Engine::Color& back, TextLabel** label) {
    // ButtonType lets the gems button be a GemsButton, which can be found by its type, while the
    // others stay plain Buttons. The label goes back through the out pointer with empty text, for
    // the caller to fill.
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    // A little in front of the panel, the label in front of the button's back.
    object->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, y, -1.0f));
    // A fully transparent back gets no sprite at all: the close button, with alpha 0, is only a
    // collider and a label.
    if (back.a > 0.0f) {
        auto* sprite = object->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(Ui::WidgetSprite("frame"));
        sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        sprite->SetSize(BUTTON_SIZE);
        sprite->SetColor(back);
    }
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(BUTTON_SIZE);
    collider->SetIsTrigger(true);
    auto* button = object->AddComponent<ButtonType>();
    button->Collider = collider;
    *label = AddLabel(object->GetTransform(), "Label", 0.0f, 52, "");
    (*label)->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -1.0f));
    return button;
}

void BuildHintDialogScene(Engine::Scene) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("HintDialog");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    auto* dialog = root->AddComponent<HintDialog>();
    dialog->Reset();

    Engine::GameObject* frame = Engine::GameObject::CreateUI("Frame");
    frame->GetTransform()->SetParent(root->GetTransform(), false);
    auto* frameRect = dynamic_cast<Engine::RectTransform*>(frame->GetTransform());
    if (frameRect) frameRect->SetSizeDelta(PANEL_SIZE);
    auto* panel = frame->AddComponent<Engine::SpriteRenderer>();
    panel->SetSprite(Ui::WidgetSprite("frame"));
    panel->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    panel->SetSize(PANEL_SIZE);
    panel->SetColor(PANEL_COLOR);
    dialog->frame = frameRect;

    AddLabel(frame->GetTransform(), "Title", 260.0f, 64, LocalizedText(TITLE_KEY));
    // One variable serves all three buttons. Each AddButton call overwrites it, so a label's text
    // must be set, or its pointer stored, before the next call.
    TextLabel* label = nullptr;
    dialog->gemsButton = AddButton<Korrimond::GemsButton>(frame->GetTransform(), "GemsButton", 80.0f, GEMS_BUTTON_COLOR, &label);
    dialog->gemsButtonGO = dialog->gemsButton->GetGameObject();
    // Stored instead of filled, because its text needs the price, which OnLoaded reads.
    dialog->gemsPriceLabel = label;
    dialog->videoButton = AddButton(frame->GetTransform(), "VideoButton", -100.0f, VIDEO_BUTTON_COLOR, &label);
    dialog->videoButtonGO = dialog->videoButton->GetGameObject();
    label->SetText(LocalizedText(VIDEO_KEY));
    dialog->closeButton = AddButton(frame->GetTransform(), "CloseButton", -280.0f, CLOSE_BUTTON_COLOR, &label);
    label->SetText(LocalizedText(CLOSE_KEY));
}

// Lambdas cannot be compared, so the delegate is keyed by the dialog, and Unsubscribe removes it
// with an empty lambda under the same key. The action is a plain function pointer, which is why
// the lambdas passed in OnLoaded capture nothing and get the dialog as an argument.
void Subscribe(Button* button, HintDialog* dialog, void (*action)(HintDialog*)) {
    if (!button) return;
    button->OnPressed.Add(Button::ButtonEvent::DelegateType::Keyed(dialog, [dialog, action](Button*, const EventArgs&) {
        action(dialog);
    }));
}

void Unsubscribe(Button* button, HintDialog* dialog) {
    if (!button) return;
    button->OnPressed.Remove(Button::ButtonEvent::DelegateType::Keyed(dialog, [](Button*, const EventArgs&) {}));
}

} // namespace

Engine::Event<std::string>& HintDialog::OnHintUse() { return Events().hintUse; }

void HintDialog::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildHintDialogScene); }

void HintDialog::OnLoaded(const std::any& record) {
    Dialog::OnLoaded(record);
    // The pointer form of any_cast gives null instead of throwing, so a record that is empty or of
    // another type leaves data as it was.
    if (const Data* given = std::any_cast<Data>(&record)) data = *given;
    if (Engine::GameObject* object = videoButtonGO.Get()) object->SetActive(true);
    if (Engine::GameObject* object = gemsButtonGO.Get()) object->SetActive(true);
    Subscribe(videoButton.Get(), this, [](HintDialog* dialog) { dialog->VideoButton_OnPressed(); });
    Subscribe(gemsButton.Get(), this, [](HintDialog* dialog) {
        QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
        dialog->TryBuyForGems();
    });
    Subscribe(closeButton.Get(), this, [](HintDialog* dialog) { dialog->Close(HintDialogResult::CLOSE); });
    // Without a shop manager the default price is shown. TryBuyForGems reads the price by the same
    // rule, and both must stay alike for the label to name what is charged.
    const int price = ShopManager::Instance() ? ShopManager::Instance()->HintPriceInGems() : ShopManager::DEFAULT_HINT_PRICE_IN_GEMS;
    InsertIntoLocalizedTextLabelValue(gemsPriceLabel.Get(), gemsButtonTextKey, std::to_string(price));
}

void HintDialog::OnDestroy() {
    Unsubscribe(videoButton.Get(), this);
    Unsubscribe(gemsButton.Get(), this);
    Unsubscribe(closeButton.Get(), this);
    Dialog::OnDestroy();
}

// With the key's text "Buy for {0}" and the value "50" the label shows "Buy for 50".
void HintDialog::InsertIntoLocalizedTextLabelValue(TextLabel* label, const std::string& key, const std::string& value) {
    if (!label) return;
    const std::string text = LocalizedText(key);
    // A translation is outside input: a stray brace shows the text unformatted.
    try {
        label->SetText(Engine::Format(text, value));
    } catch (const Engine::FormatException&) {
        label->SetText(text);
    }
}

void HintDialog::AnimateIn(std::function<void()> onCompleted) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(true);
    PopupManager::ShowFrame(frame.Get(), std::move(onCompleted));
}

void HintDialog::AnimateOut(std::function<void()> onCompleted) {
    PopupManager::HideFrame(frame.Get(), std::move(onCompleted));
}

void HintDialog::UseHint(const std::string& confirmationType) {
    // The event goes first, so listeners are told of the hint before the dialog starts to close.
    Events().hintUse.Invoke(confirmationType);
    Close(HintDialogResult::SUCCESS);
}

void HintDialog::TryBuyForGems() {
    StatisticsManager* statistics = StatisticsManager::Instance();
    if (!statistics) return;
    const int price = ShopManager::Instance() ? ShopManager::Instance()->HintPriceInGems() : ShopManager::DEFAULT_HINT_PRICE_IN_GEMS;
    // Exactly the price is enough: with a price of 50, 50 gems leave 0 and 120 leave 70, while 49
    // return with nothing changed.
    if (statistics->GemsCount() < price) return;
    statistics->SetGemsCount(statistics->GemsCount() - price);
    // The stock must rise before UseHint, because the listener takes the hint from it: an empty
    // stock goes to 1 here and back to 0 there. SetHintsCount stops at 0, so in the other order
    // the take would be lost and one hint left over.
    statistics->SetHintsCount(statistics->HintsCount() + 1);
    UseHint(USE_GEMS);
}

void HintDialog::VideoButton_OnPressed() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    AdvertisingManager* ads = AdvertisingManager::Instance();
    if (!ads) return;
    // The video can outlast the dialog, so the callback holds an engine reference instead of the
    // raw this. Once the dialog is gone, Get gives null and the answer is dropped.
    const Engine::Ref<HintDialog> self(this);
    ads->ShowVideo(
        [self](ShowVideoStatus status) {
            HintDialog* dialog = self.Get();
            if (!dialog) return;
            switch (status) {
            case ShowVideoStatus::Success:
                // Into the stock like a bought hint, so that the listener's take leaves the stock as it was.
                if (StatisticsManager* statistics = StatisticsManager::Instance()) statistics->SetHintsCount(statistics->HintsCount() + 1);
                dialog->UseHint(USE_VIDEO);
                break;
            case ShowVideoStatus::NoInternetAvailable: dialog->ShowPopupMessage("Common.NoInternetConnection", true); break;
            case ShowVideoStatus::NoVideoAvailable: dialog->ShowPopupMessage("Common.VideoIsNotAvailable", true); break;
            default: break;
            }
        },
        AdvertisingManager::VideoRewardType::Help);
}

void HintDialog::ShowPopupMessage(const std::string& key, bool isShowImage) {
    if (popupMessage) return;
    popupMessage = PopupMessage::Show(PopupMessage::Data{LocalizedText(key), isShowImage});
}

void HintDialog::Close(const std::string& result) {
    // The base close runs on every call; the flag below guards only the vibration and the
    // analytics event.
    Dialog::Close(result);
    // A double tap on two buttons closes once: one vibration, one refusal event.
    if (_closeHandled) return;
    _closeHandled = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
    // Any other result, such as the SUCCESS from UseHint, ends here, so only a refusal is
    // reported.
    if (result != HintDialogResult::CLOSE) return;
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::HELP_REFUSE,
                                  AnalyticsParameters{{ParametersKeys::MATCH_TYPE, data.ArtworkName},
                                                      {ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()}});
}
