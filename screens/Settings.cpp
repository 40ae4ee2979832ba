/*
 * Builds the settings screen in code and runs it, from loading to closing. BuildSettingsScene
 * creates the buttons and labels and stores them in the screen's fields; Start then fills in
 * texts, shows the player's stored values and binds the handlers, which OnDestroy unbinds. The
 * handlers write to Player, the vibration manager or the localization and report some presses to
 * statistics. The completion handler given to Show travels as scene data to OnLoaded and is handed
 * on when Close unloads the scene. Touch is switched off for closing and while the terms address
 * is fetched.
 */
#include "screens/Settings.h"

#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/core/Game.h"
#include "framework/host/DisplayNotch.h"
#include "framework/profiles/AndroidAppProfile.h"
#include "framework/profiles/AppProfile.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/privacy/QKPrivacyManager.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/AnalyticsEvent.h"
#include "progress/StatisticsManager.h"
#include "puzzle/Polygon.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/DialogParts.h"
#include "screens/dialogs/RateUsDialog.h"
#include "storage/savedata/Player.h"
#include "ui/Localized.h"
#include "ui/PopupMessage.h"
#include "ui/ScaleButton.h"
#include "ui/TextLabel.h"
#include "ui/WidgetSprites.h"

namespace {

constexpr const char* SETTINGS_OPEN_EVENT = "settings_open";
constexpr const char* TERMS_CLICK_EVENT = "settings_popup_terms_of_use_click";
constexpr const char* SOUND_SWITCH_EVENT = "sound_switch";
constexpr const char* MUSIC_SWITCH_EVENT = "music_switch";
constexpr const char* TAPTIC_SWITCH_EVENT = "taptic_switch";
constexpr const char* STATE_PARAMETER = "state";
constexpr const char* RATE_PLACEMENT = "settings";
// Version 1.4.2 with build 87 gives "v 1.4.2(87)".
constexpr const char* VERSION_FORMAT = "v {0}({1})";

constexpr const char* TITLE_KEY = "Settings.Title";
constexpr const char* ECO_KEY = "Settings.EcoMode";
constexpr const char* SOUND_KEY = "Settings.Sound";
constexpr const char* MUSIC_KEY = "Settings.Music";
constexpr const char* TAPTIC_KEY = "Settings.Haptics";
constexpr const char* RATE_KEY = "Settings.Rate";
constexpr const char* TERMS_KEY = "Settings.Privacy";
constexpr const char* CLOSE_KEY = "Settings.Close";

constexpr const char* LABEL_FONT = "Fonts/PT_Sans-Bold";
const Engine::Color LABEL_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const Engine::Color BACKDROP_COLOR(0.10f, 0.12f, 0.18f, 1.0f);
const Engine::Color SWITCH_COLOR(0.24f, 0.62f, 0.46f, 1.0f);
const Engine::Color SWITCH_OFF_COLOR(0.20f, 0.22f, 0.28f, 0.92f);
const Engine::Color BUTTON_COLOR(0.30f, 0.55f, 0.85f, 1.0f);
const Engine::Color CLOSE_COLOR(0.42f, 0.44f, 0.52f, 1.0f);
const Engine::Color VERSION_COLOR(1.0f, 1.0f, 1.0f, 0.6f);

// The layout on the 1080 by 1920 reference canvas, which keeps all of it in view at every
// aspect: the title, the row of switches, the row of buttons, the close button, the version.
const Engine::Vector2 BACKDROP_SIZE(6000.0f, 6000.0f);
constexpr float TITLE_Y = 620.0f;
constexpr float FIRST_LINE_Y = 260.0f;
constexpr float SECOND_LINE_Y = -120.0f;
constexpr float CLOSE_Y = -460.0f;
constexpr float VERSION_Y = -860.0f;
constexpr float VERSION_X = -440.0f;
// Both rows fit: four switches take 4 * 210 + 3 * 40 = 960, three buttons take 3 * 290 + 2 * 50 =
// 970. A wider button or another one in a row needs these sums done again.
constexpr float LINE_WIDTH = 1000.0f;
const Engine::Vector2 SWITCH_SIZE(210.0f, 210.0f);
const Engine::Vector2 BUTTON_SIZE(290.0f, 150.0f);
const Engine::Vector2 CLOSE_SIZE(460.0f, 150.0f);
// The rows' gaps: the switches' row holds one more button than the buttons' row.
constexpr float FIRST_LINE_SPACING = 40.0f;
constexpr float SECOND_LINE_SPACING = 50.0f;
// Measured from the middle of the switch, whose face reaches down to -105, so the caption's middle
// lies 45 below the edge.
constexpr float CAPTION_Y = -150.0f;
constexpr int TITLE_FONT_SIZE = 80;
constexpr int CAPTION_FONT_SIZE = 40;
constexpr int STATE_FONT_SIZE = 52;
constexpr int BUTTON_FONT_SIZE = 44;
constexpr int VERSION_FONT_SIZE = 34;
// In front of the backdrop and of a button's face.
constexpr float FRONT = -1.0f;

void SetActiveTouch(bool value) {
    if (Game* game = Game::Instance()) game->SetActiveTouch(value);
}

void SetActive(Engine::Component* component, bool value) {
    // A null component is skipped, so callers can pass the result of Ref::Get straight in.
    if (component) component->GetGameObject()->SetActive(value);
}

void SendSwitchEvent(const char* event, bool state) {
    // Without a statistics manager the event is dropped. The callers pass the value after the
    // change, so the parameter tells the new state.
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SendAnalytics(event, AnalyticsParameters{{STATE_PARAMETER, state}});
}

void SendSimpleEvent(const char* event) {
    if (StatisticsManager* statistics = StatisticsManager::Instance())
        statistics->SendSimpleEvent(event, AnalyticsType::DefaultGame);
}

// ---- upper case of a UTF-8 name ---------------------------------------------------------

// The upper-case letter of `code` in the scripts the language names use (Latin with its
// accents, Greek, Cyrillic); other code points stay.
char32_t UpperCodePoint(char32_t code) {
    if (code >= U'a' && code <= U'z') return code - 0x20;
    // é (U+00E9) becomes É (U+00C9). U+00F7 is the division sign, not a letter, and ÿ (U+00FF)
    // lies outside the range because its capital is not 0x20 below it.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 0x20;
    if (code >= 0x100 && code <= 0x17F && code != 0x130 && code != 0x131 && code != 0x138 && code != 0x149) {
        // Latin Extended-A pairs capitals and small letters; the pairs run even-odd up to
        // U+0137 and from U+014A, odd-even in between.
        const bool oddPairs = code >= 0x139 && code <= 0x148;
        const bool small = oddPairs ? (code % 2 == 0) : (code % 2 == 1);
        if (code == 0x17F) return code;
        return small ? code - 1 : code;
    }
    // α (U+03B1) becomes Α (U+0391). The final sigma U+03C2 stays as it is, since 0x20 below it
    // there is no letter.
    if (code >= 0x3B1 && code <= 0x3C9 && code != 0x3C2) return code - 0x20;
    if (code >= 0x430 && code <= 0x44F) return code - 0x20;
    // This block lies 0x50 above its capitals, unlike the basic letters before it: ё (U+0451)
    // becomes Ё (U+0401).
    if (code >= 0x450 && code <= 0x45F) return code - 0x50;
    return code;
}

// Writes one code point in the shortest of the four lengths, the first byte carrying the highest
// bits and the later ones six bits each. É (U+00C9) gives 0xC3 0x89: 0xC0 | 3, then 0x80 | 9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// `text` in upper case; bytes that are not well-formed UTF-8 are copied as they are.
std::string ToUpperUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length of the sequence: 0xC3 >> 5 is 6, so two bytes.
        // A continuation byte met here, such as 0x89, matches no pattern and gets 0.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A sequence that would run past the end counts as malformed here already, so the loop
        // below does not read beyond the text.
        bool formed = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; formed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) formed = false;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!formed) {
            // One byte is copied, not the whole announced length, so decoding picks up again at
            // the very next byte. For 0xC3 followed by "a", the 0xC3 stays and the letter still
            // becomes "A".
            out += text[i];
            ++i;
            continue;
        }
        AppendUtf8(out, UpperCodePoint(code));
        i += length;
    }
    return out;
}

// ---- the scene --------------------------------------------------------------------------

Engine::RectTransform* AsRect(Engine::Transform* transform) { return dynamic_cast<Engine::RectTransform*>(transform); }

TextLabel* AddLabel(Engine::Transform* parent, const char* name, Engine::Vector3 position, int fontSize) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    // With false the object keeps its local values instead of its world placement; the position
    // set next is therefore relative to the parent.
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    auto* label = object->AddComponent<TextLabel>();
    label->SetFont(Engine::Font::Load(LABEL_FONT));
    label->SetColor(LABEL_COLOR);
    label->SetFontSize(fontSize);
    // Centred, white text is the starting point; a caller that wants something else changes it
    // afterwards, as the version line does.
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    return label;
}

// A label that keeps the key's text in the current language once the screen has started.
TextLabel* AddLocalizedLabel(Settings& screen, Engine::Transform* parent, const char* name, Engine::Vector3 position,
                             int fontSize, const char* key) {
    TextLabel* label = AddLabel(parent, name, position, fontSize);
    auto* localized = label->GetGameObject()->AddComponent<Localized>();
    localized->_label = label;
    localized->_toUpper = true;
    // The key is only noted here beside its component. Start walks this list and sets the keys, so
    // a label left out of it would stay without its text.
    screen._localizedLabels.emplace_back(localized, key);
    return label;
}

Engine::SpriteRenderer* AddFace(Engine::GameObject* object, Engine::Vector2 size, const Engine::Color& color) {
    auto* face = object->AddComponent<Engine::SpriteRenderer>();
    face->SetSprite(Ui::WidgetSprite("frame"));
    // Sliced drawing keeps the frame's border at its own thickness while SetSize stretches the
    // middle, so one sprite serves a 210 wide switch as well as the 6000 wide backdrop.
    face->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    face->SetSize(size);
    face->SetColor(color);
    return face;
}

Engine::HorizontalLayoutGroup* AddLine(Engine::Transform* parent, const char* name, float y, float height, float spacing) {
    Engine::GameObject* line = Engine::GameObject::CreateUI(name);
    line->GetTransform()->SetParent(parent, false);
    Engine::RectTransform* rect = AsRect(line->GetTransform());
    rect->SetSizeDelta(Engine::Vector2(LINE_WIDTH, height));
    rect->SetAnchoredPosition(Engine::Vector2(0.0f, y));
    auto* group = line->AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    group->SetSpacing(spacing);
    // The group may place its children but not resize or spread them: a button keeps the size it
    // was given, and the row stays packed around the middle when one of them is hidden.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    return group;
}

// The button's collider and object of `size` under the row.
Engine::GameObject* AddButtonObject(Engine::Transform* parent, const char* name, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::CreateUI(name);
    object->GetTransform()->SetParent(parent, false);
    // The row leaves sizes to its children, so this is the width it reckons with when it places
    // the button.
    if (Engine::RectTransform* rect = AsRect(object->GetTransform())) rect->SetSizeDelta(size);
    return object;
}

// Adds a trigger collider of the button's size and the button that uses it. T has to be a
// component with a Collider member; the View is left for the caller to set.
template <class T>
T* AddButtonComponent(Engine::GameObject* object, Engine::Vector2 size) {
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    auto* button = object->AddComponent<T>();
    button->Collider = collider;
    return button;
}

// A switch: its face with the caption below, "ON" while on; while off a dim cover with
// "OFF" lies over the face.
TriggerScaleButton* AddSwitch(Settings& screen, Engine::Transform* line, const char* name, const char* key) {
    Engine::GameObject* object = AddButtonObject(line, name, SWITCH_SIZE);
    // The visible parts hang under a child of their own while the collider sits on the outer
    // object, so moving or scaling the view leaves the tap area unchanged.
    Engine::GameObject* view = Engine::GameObject::CreateUI("View");
    view->GetTransform()->SetParent(object->GetTransform(), false);
    AddFace(view, SWITCH_SIZE, SWITCH_COLOR);
    TextLabel* on = AddLabel(view->GetTransform(), "On", Engine::Vector3(0.0f, 0.0f, FRONT), STATE_FONT_SIZE);
    on->SetText("ON");
    // The label's renderer is there from the start (the label takes it when it wakes), for
    // the switch to hold.
    auto* onRenderer = on->GetGameObject()->AddComponent<Engine::MeshRenderer>();
    Engine::GameObject* cover = Engine::GameObject::CreateUI("Off");
    cover->GetTransform()->SetParent(view->GetTransform(), false);
    cover->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, FRONT));
    Engine::SpriteRenderer* dim = AddFace(cover, SWITCH_SIZE, SWITCH_OFF_COLOR);
    // Offsets add up through the parents: the cover lies at -1 from the view, and its label,
    // another -1 in front of the cover, at -2.
    TextLabel* off = AddLabel(cover->GetTransform(), "OffLabel", Engine::Vector3(0.0f, 0.0f, FRONT), STATE_FONT_SIZE);
    off->SetText("OFF");
    AddLocalizedLabel(screen, view->GetTransform(), "Caption", Engine::Vector3(0.0f, CAPTION_Y, FRONT), CAPTION_FONT_SIZE, key);

    auto* button = AddButtonComponent<TriggerScaleButton>(object, SWITCH_SIZE);
    button->View = view->GetTransform();
    // The button gets the renderers of the cover and of the "ON" text, not their objects. The
    // "OFF" text is reachable only as a child of the cover.
    button->disabledLabel = dim;
    button->enableLabel = onRenderer;
    return button;
}

// A plain button with its face and a label (localised by `key`, or left for the screen to
// fill when `key` is null); `label` receives the label.
ScaleButton* AddTextButton(Settings& screen, Engine::Transform* parent, const char* name, Engine::Vector2 size, const Engine::Color& color,
                           const char* key, TextLabel** label = nullptr) {
    Engine::GameObject* object = AddButtonObject(parent, name, size);
    Engine::GameObject* view = Engine::GameObject::CreateUI("View");
    view->GetTransform()->SetParent(object->GetTransform(), false);
    AddFace(view, size, color);
    // Without a key the label gets no Localized component, so neither Start's pass over the keys
    // nor a change of language fills it. The language button uses this and has its text set by
    // UpdateLanguageLabel.
    TextLabel* text = key ? AddLocalizedLabel(screen, view->GetTransform(), "Label", Engine::Vector3(0.0f, 0.0f, FRONT), BUTTON_FONT_SIZE, key)
                          : AddLabel(view->GetTransform(), "Label", Engine::Vector3(0.0f, 0.0f, FRONT), BUTTON_FONT_SIZE);
    if (label) *label = text;
    auto* button = AddButtonComponent<ScaleButton>(object, size);
    button->View = view->GetTransform();
    return button;
}

// Creates the objects and fills the screen's fields, but binds no handler and reads no player
// setting; that is left to Start. A new control therefore needs a field set here, a binding in
// Start and an unbinding in OnDestroy.
void BuildSettingsScene(Engine::Scene) {
    // Built switched on: each label is awake with its font size before its key fills it.
    Engine::GameObject* root = DialogParts::CreateRoot("Settings");
    auto* screen = root->AddComponent<Settings>();
    screen->Reset();
    Engine::Transform* parent = root->GetTransform();

    Engine::GameObject* backdrop = Engine::GameObject::CreateUI("Backdrop");
    backdrop->GetTransform()->SetParent(parent, false);
    // Smaller z is nearer to the viewer, so the negated FRONT puts the backdrop at +1, behind the
    // controls at 0.
    backdrop->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -FRONT));
    AddFace(backdrop, BACKDROP_SIZE, BACKDROP_COLOR);
    // The backdrop takes the taps that miss the buttons, so nothing below reacts to them.
    auto* blocker = backdrop->AddComponent<Engine::BoxCollider2D>();
    blocker->SetSize(BACKDROP_SIZE);
    blocker->SetIsTrigger(true);

    AddLocalizedLabel(*screen, parent, "Title", Engine::Vector3(0.0f, TITLE_Y, 0.0f), TITLE_FONT_SIZE, TITLE_KEY);

    Engine::HorizontalLayoutGroup* first = AddLine(parent, "FirstLineButtons", FIRST_LINE_Y, SWITCH_SIZE.y, FIRST_LINE_SPACING);
    screen->_firstLineButtons = first;
    // The layout group places its children in the order they are added, so the order of these
    // calls is the order of the switches on screen.
    screen->_ecoModeButton = AddSwitch(*screen, first->GetTransform(), "EcoModeButton", ECO_KEY);
    screen->_soundButton = AddSwitch(*screen, first->GetTransform(), "SoundButton", SOUND_KEY);
    screen->_musicButton = AddSwitch(*screen, first->GetTransform(), "MusicButton", MUSIC_KEY);
    screen->_tapticButton = AddSwitch(*screen, first->GetTransform(), "TapticButton", TAPTIC_KEY);

    Engine::HorizontalLayoutGroup* second = AddLine(parent, "SecondLineButtons", SECOND_LINE_Y, BUTTON_SIZE.y, SECOND_LINE_SPACING);
    screen->_secondLineButtons = second;
    TextLabel* languageText = nullptr;
    screen->_changeLanguageButton =
        AddTextButton(*screen, second->GetTransform(), "ChangeLanguageButton", BUTTON_SIZE, BUTTON_COLOR, nullptr, &languageText);
    screen->_changeLanguageText = languageText;
    screen->_rateButton = AddTextButton(*screen, second->GetTransform(), "RateButton", BUTTON_SIZE, BUTTON_COLOR, RATE_KEY);
    screen->_termsAndPrivacyButton =
        AddTextButton(*screen, second->GetTransform(), "TermsAndPrivacyButton", BUTTON_SIZE, BUTTON_COLOR, TERMS_KEY);

    ScaleButton* close = AddTextButton(*screen, parent, "CloseButton", CLOSE_SIZE, CLOSE_COLOR, CLOSE_KEY);
    // This button hangs directly under the root, where no layout group places it, so it needs a
    // position of its own.
    close->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, CLOSE_Y, 0.0f));
    screen->_closeButton = close;

    TextLabel* version = AddLabel(parent, "Version", Engine::Vector3(VERSION_X, VERSION_Y, 0.0f), VERSION_FONT_SIZE);
    version->SetHorizontal(TextLabel::HorizontalAlignment::Left);
    version->SetColor(VERSION_COLOR);
    screen->_version = version;
}

// The version line: the profile's product version (the build's own when the profile has
// none) and the Android build number.
std::string VersionText() {
    std::string version;
    int build = 0;
    // When the profile is not an Android one the cast throws, version stays empty and build stays
    // 0. The line then uses the application's own version, for example "v 1.4.2(0)".
    try {
        std::unique_ptr<AndroidAppProfile> profile = AppProfile::Android();
        version = profile->ProductVersion;
        build = profile->BundleVersionCode;
    } catch (const std::bad_cast&) {
    }
    if (version.empty()) version = Engine::Application::Version();
    return Engine::Format(VERSION_FORMAT, version, build);
}

} // namespace

// ---- static entry -----------------------------------------------------------------------

void Settings::Show(Cairn::SceneLoadedHandler onCompleted) {
    Cairn::SceneManager* scenes = Cairn::SceneManager::Instance();
    // Without a scene manager nothing is loaded and onCompleted is not called from here.
    if (!scenes) return;
    // The handler goes in twice: wrapped as the scene data, which OnLoaded unpacks and keeps for
    // closing, and as the transition's own handler. The std::any has to hold exactly a
    // Cairn::SceneLoadedHandler, or the cast in OnLoaded finds nothing.
    scenes->LoadScene(std::make_shared<Cairn::SelfAnimatibleInTransition>(SCENE_NAME, std::any(onCompleted), onCompleted));
}

void Settings::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildSettingsScene); }

// Gives the text for the language button, or an empty string when there is no manager or no valid
// selected index. A language without a name is shown by its code, and either one comes out in
// upper case, so "français" reads "FRANÇAIS".
std::string Settings::CurrentLanguageName() {
    if (!Engine::LocalizationManager::HasInstance()) return {};
    const Engine::LocalizationManager& localization = Engine::LocalizationManager::Instance();
    const int index = localization.CurrentLanguageIndex();
    if (index < 0 || index >= static_cast<int>(localization.Languages().size())) return {};
    const Engine::LocalizationLanguage& language = localization.Languages()[static_cast<std::size_t>(index)];
    return ToUpperUtf8(language.Name.empty() ? language.Code : language.Name);
}

// ---- the screen -------------------------------------------------------------------------

void Settings::Start() {
    SceneScreen::Start();
    // The keys are set now and not while building, when the screen had not started. A label that
    // no longer exists is passed over.
    for (const auto& [label, key] : _localizedLabels)
        if (Localized* localized = label.Get()) localized->SetLocalizationKey(key);
    UpdateLanguageLabel();
    Player& player = Player::Instance();
    if (TriggerScaleButton* button = _ecoModeButton.Get()) {
        // The stored value is shown before the handler is bound, so setting up the switch cannot
        // run the handler and flip the setting. The other three switches keep the same order.
        button->SetTriggerEnabled(player.EcoMode);
        DialogParts::Bind(button, this, [this] { EcoModeButton_OnPress(); });
    }
    if (TriggerScaleButton* button = _soundButton.Get()) {
        button->SetTriggerEnabled(player.SfxEnabled());
        DialogParts::Bind(button, this, [this] { SoundButton_OnPress(); });
    }
    if (TriggerScaleButton* button = _musicButton.Get()) {
        button->SetTriggerEnabled(player.BgmEnabled());
        DialogParts::Bind(button, this, [this] { MusicButton_OnPress(); });
    }
    // Asked once and used three times: to hide the switch, to leave it unbound and to choose the
    // row's gap at the end.
    const bool haptics = QKVibrationManager::IsAnyVibrationAvailable();
    SetActive(_tapticButton.Get(), haptics);
    if (TriggerScaleButton* button = _tapticButton.Get(); button && haptics) {
        button->SetTriggerEnabled(player.TapticEnabled);
        DialogParts::Bind(button, this, [this] { TapticButton_OnPress(); });
    }
    // Decides only whether the button is visible. It is bound below in either case.
    SetActive(_termsAndPrivacyButton.Get(), QKPrivacyManager::IsPrivacyButtonAvailable());
    UpdateRateButton();
    // The screen is passed as the owner of the binding, and OnDestroy unbinds with the same owner.
    DialogParts::Bind(_closeButton.Get(), this, [this] { Close(); });
    DialogParts::Bind(_rateButton.Get(), this, [this] { RateButton_OnPress(); });
    DialogParts::Bind(_termsAndPrivacyButton.Get(), this, [this] { TermsAndPrivacyButton_OnPress(); });
    DialogParts::Bind(_changeLanguageButton.Get(), this, [this] { ChangeLanguageButton_OnPress(); });

    if (TextLabel* version = _version.Get()) {
        version->SetText(VersionText());
        if (Cairn::DisplayNotch::IsExist()) {
            Engine::Transform* transform = version->GetTransform();
            // The offset is turned by the label's own rotation, so the text moves along its
            // reading direction. Unrotated, it goes from x = -440 to -440 + NOTCH_VERSION_OFFSET.
            transform->SetLocalPosition(transform->LocalPosition() +
                                        transform->LocalRotation() * Engine::Vector3(NOTCH_VERSION_OFFSET, 0.0f, 0.0f));
        }
    }
    // With the haptics switch hidden both rows hold up to three buttons, so the first takes over
    // the second's gap: 50 instead of 40, which makes the three switches 3 * 210 + 2 * 50 = 730
    // wide.
    if (!haptics) {
        if (Engine::HorizontalLayoutGroup* firstLine = _firstLineButtons.Get())
            if (const Engine::HorizontalLayoutGroup* secondLine = _secondLineButtons.Get())
                firstLine->SetSpacing(secondLine->Spacing());
    }
}

// Removes this screen's handlers, which capture a bare `this` and must not outlive it. The haptics
// switch is in the list even though Start may have left it unbound. The casts give the braced list
// a single element type, without which the loop would not compile.
void Settings::OnDestroy() {
    for (Button* button : {static_cast<Button*>(_ecoModeButton.Get()), static_cast<Button*>(_soundButton.Get()),
                           static_cast<Button*>(_musicButton.Get()), static_cast<Button*>(_tapticButton.Get()),
                           _closeButton.Get(), _rateButton.Get(), _termsAndPrivacyButton.Get(), _changeLanguageButton.Get()})
        DialogParts::Unbind(button, this);
    SceneScreen::OnDestroy();
}

void Settings::OnApplicationFocus(bool focused) {
    // The rated flag may have changed while the application was in the background, so the button
    // is checked again on return.
    if (focused) UpdateRateButton();
}

void Settings::OnLoaded(const std::any& data) {
    SceneScreen::OnLoaded(data);
    // The pointer form of any_cast gives null for empty or different data instead of throwing. The
    // screen then works as usual and closes with an empty handler.
    const auto* handler = std::any_cast<Cairn::SceneLoadedHandler>(&data);
    _onCompleted = handler ? *handler : Cairn::SceneLoadedHandler();
    SendSimpleEvent(SETTINGS_OPEN_EVENT);
}

void Settings::BackButtonPressed() {
    SceneScreen::BackButtonPressed();
    Close();
}

// There is no opening animation: the scene system is told at once that the screen is in, and touch
// is switched on last, after whatever the callback did. An empty callback ends the method before
// either step.
void Settings::AnimateIn(std::function<void()> onCompleted) {
    if (!onCompleted) return;
    onCompleted();
    SetActiveTouch(true);
}

void Settings::AnimateOut(std::function<void()> onCompleted) {
    Game* game = Game::Instance();
    // Without a game there is nothing to animate, but the callback still has to run, because the
    // transition that asked for the animation learns of its end through it.
    if (!game) {
        if (onCompleted) onCompleted();
        return;
    }
    game->CloseAnimation(
        [onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
        },
        true);
}

void Settings::Close() {
    // The close button and the back button both lead here. The flag is not cleared in this code,
    // so a second press during the closing starts no second unload.
    if (_isClosing) return;
    _isClosing = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // Touch goes off before the unloading starts, so the buttons take no presses while the screen
    // leaves.
    SetActiveTouch(false);
    if (Cairn::SceneManager* scenes = Cairn::SceneManager::Instance())
        scenes->UnloadScene(std::make_shared<Cairn::SelfAnimatibleOutTransition>(GetGameObject()->GetScene(), _onCompleted));
}

void Settings::ShowPopupMessage(const std::string& key, bool isShowImage) {
    // While a popup is held a further request is dropped, so repeated taps do not stack messages.
    if (_popupMessage) return;
    _popupMessage = UniversalScreen::ShowPopupMessage(PopupMessage::Data{DialogParts::LocalizedText(key), isShowImage});
}

// ---- the switches -----------------------------------------------------------------------

void Settings::EcoModeButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    Player& player = Player::Instance();
    // Only the stored value changes here, as in the other switch handlers; none of them sets the
    // button's look. The two stay in step as long as the button flips its own state once per
    // press.
    player.EcoMode = !player.EcoMode;
    // The game draws its polygons without shadow in both modes.
    Polygon::SetGlobalShadow(false);
}

void Settings::SoundButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    Player& player = Player::Instance();
    player.SetSfxEnabled(!player.SfxEnabled());
    // The value is read back from the player, so the event reports what is in force after the
    // call.
    SendSwitchEvent(SOUND_SWITCH_EVENT, player.SfxEnabled());
}

void Settings::MusicButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    Player& player = Player::Instance();
    player.SetBgmEnabled(!player.BgmEnabled());
    SendSwitchEvent(MUSIC_SWITCH_EVENT, player.BgmEnabled());
}

void Settings::TapticButton_OnPress() {
    Player& player = Player::Instance();
    player.TapticEnabled = !player.TapticEnabled;
    // The manager has to learn the new value before the vibration below is requested, otherwise
    // that would still follow the old one.
    QKVibrationManager::SetIsVibrationEnabled(player.TapticEnabled);
    // Played after the switch, so it is felt only when haptics were just switched on.
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    SendSwitchEvent(TAPTIC_SWITCH_EVENT, player.TapticEnabled);
}

// ---- the buttons ------------------------------------------------------------------------

void Settings::ChangeLanguageButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    if (!Engine::LocalizationManager::HasInstance()) return;
    Engine::LocalizationManager& localization = Engine::LocalizationManager::Instance();
    const int count = static_cast<int>(localization.Languages().size());
    if (count == 0) return;
    StatisticsManager* statistics = StatisticsManager::Instance();
    // -1 stands for no stored choice and fails the range check below, just like an index left from
    // a longer list of languages.
    int current = statistics ? statistics->CurrentLanguageIndex() : -1;
    // Before the first change nothing is stored: the language selected at start-up counts.
    if (current < 0 || current >= count) current = localization.CurrentLanguageIndex();
    // Steps through the list and wraps round: with five languages, 4 leads to (4 + 1) % 5 = 0. If
    // the localization has no selection either and gives -1, the first language is next.
    const int next = (current + 1) % count;
    // The index is stored only after the language was really set, so a refused change is not
    // remembered.
    if (localization.SetLanguage(next) && statistics) statistics->SetCurrentLanguageIndex(next);
    // This label has no key of its own and must be rewritten by hand. After a refused change it
    // shows the old name again.
    UpdateLanguageLabel();
}

void Settings::RateButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // Checked before the dialog opens: offline, the player gets a message and the rating dialog is
    // not shown.
    if (!AdvertisingManager::IsInternetAvailable()) {
        ShowPopupMessage(NO_INTERNET_KEY, true);
        return;
    }
    RateUsDialog::Data data;
    data.placement = RATE_PLACEMENT;
    RateUsDialog::Show(data);
}

void Settings::TermsAndPrivacyButton_OnPress() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // Sent before the checks, so a press counts even when it ends in a message instead of the
    // page.
    SendSimpleEvent(TERMS_CLICK_EVENT);
    if (!AdvertisingManager::IsInternetAvailable()) {
        ShowPopupMessage(NO_INTERNET_KEY, true);
        return;
    }
    QKPrivacyManager* privacy = QKPrivacyManager::Instance();
    if (!privacy) {
        ShowPopupMessage(SOMETHING_WENT_WRONG_KEY, true);
        return;
    }
    // Switched off only after the early returns above, which therefore need not restore it. From
    // here on it is the answer below that switches touch on again.
    SetActiveTouch(false);
    // The answer may come after the screen is gone. The Ref can then be tested, where a captured
    // `this` would dangle.
    const Engine::Ref<Settings> self(this);
    privacy->GetTermsAndPolicyURI([self](bool ok, std::optional<std::string> address) {
        // First in the callback and independent of the screen, so touch comes back after success
        // and failure alike.
        SetActiveTouch(true);
        // Success without an address is treated as a failure. Opening the page does not need the
        // screen, the message does.
        if (ok && address) {
            Engine::Application::OpenURL(*address);
            return;
        }
        if (Settings* screen = self.Get()) screen->ShowPopupMessage(SOMETHING_WENT_WRONG_KEY, true);
    });
}

// ---- labels -----------------------------------------------------------------------------

void Settings::UpdateLanguageLabel() {
    if (TextLabel* label = _changeLanguageText.Get()) label->SetText(CurrentLanguageName());
}

// Shows the button until the game is rated. Start and the return of focus both come through here,
// so the rule stands in one place.
void Settings::UpdateRateButton() { SetActive(_rateButton.Get(), !Player::Instance().GameIsRated); }
