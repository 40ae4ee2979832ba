/*
 * Asks for a rating and records the answer. Show passes the placement to the dialog as its record,
 * OnLoaded keeps it in localData, and the rate button hands it to RateGame, which reports the
 * click, marks the game rated and opens the store page. RateGame is static and uses no dialog, so
 * other code can record a rating without one on screen. The store address lives in a shared
 * settings object that outlasts any single dialog.
 */
#include "screens/dialogs/RateUsDialog.h"

#include <memory>
#include <utility>

#include "artworks/catalogue/ArtworkData.h"
#include "artworks/catalogue/ArtworksLibrary.h"
#include "artworks/catalogue/GameplayData.h"
#include "engine/app/Application.h"
#include "engine/runtime/ServiceState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Game.h"
#include "framework/dialogs/DialogManager.h"
#include "framework/scenes/SelfAnimatibleInTransition.h"
#include "framework/scenes/SelfAnimatibleOutTransition.h"
#include "platform/vibration/QKVibrationManager.h"
#include "progress/AdvertisingManager.h"
#include "progress/AnalyticsKeys.h"
#include "progress/StatisticsManager.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/DialogParts.h"
#include "storage/savedata/Player.h"
#include "ui/Button.h"
#include "ui/PopupManager.h"
#include "ui/PopupMessage.h"

namespace ParametersKeys = AnalyticsKeys::ParametersKeys;

namespace {

using RateUsIntention = Cairn::DialogIntention<Cairn::SelfAnimatibleInTransition, Cairn::SelfAnimatibleOutTransition>;

struct RateUsSettings {
    std::string urlRate = "https://play.google.com/store/apps/details?id=org.velmora.game";
};
// URLRate and SetURLRate both work on this one object, so an address that is set here is the one
// the next RateGame opens. URLRate returns a reference into it, and a later SetURLRate changes the
// string behind that reference.
RateUsSettings& Settings() { return Engine::ServiceState<RateUsSettings>(); }

constexpr const char* TITLE_KEY = "RateUs.Title";
constexpr const char* TEXT_KEY = "RateUs.Text";
constexpr const char* RATE_KEY = "RateUs.Rate";
constexpr const char* CLOSE_KEY = "RateUs.Later";
constexpr const char* NO_INTERNET_KEY = "Common.NoInternetConnection";
const Engine::Vector2 FRAME_SIZE(900.0f, 720.0f);
const Engine::Vector2 BUTTON_SIZE(700.0f, 140.0f);

void BuildRateUsDialogScene(Engine::Scene) {
    Engine::GameObject* root = DialogParts::CreateRoot(RateUsDialog::SCENE_NAME);
    auto* dialog = root->AddComponent<RateUsDialog>();
    dialog->Reset();

    Engine::RectTransform* frame = DialogParts::AddFrame(root->GetTransform(), FRAME_SIZE);
    dialog->_frame = frame;
    DialogParts::AddLabel(frame, "Title", 250.0f, 66, DialogParts::LocalizedText(TITLE_KEY));
    DialogParts::AddLabel(frame, "Text", 120.0f, 46, DialogParts::LocalizedText(TEXT_KEY));
    // The two button positions are 180 apart vertically; at a height of 140 each, that leaves a
    // gap of 40.
    dialog->_rateButton = DialogParts::AddButton(frame, "RateButton", Engine::Vector2(0.0f, -60.0f), BUTTON_SIZE,
                                                 DialogParts::LocalizedText(RATE_KEY));
    dialog->_closeButton = DialogParts::AddButton(frame, "CloseButton", Engine::Vector2(0.0f, -240.0f), BUTTON_SIZE,
                                                  DialogParts::LocalizedText(CLOSE_KEY));
}

} // namespace

const std::string& RateUsDialog::URLRate() { return Settings().urlRate; }

void RateUsDialog::SetURLRate(std::string url) { Settings().urlRate = std::move(url); }

void RateUsDialog::RegisterScene() { Engine::SceneManager::RegisterScene(SCENE_NAME, BuildRateUsDialogScene); }

// The record is copied into the std::any, so the caller's Data may go out of scope after the call.
// Without a DialogManager the handler never runs.
void RateUsDialog::Show(const Data& data, Cairn::DialogHandler handler) {
    Cairn::DialogManager* dialogs = Cairn::DialogManager::Instance();
    if (!dialogs) return;
    dialogs->OpenDialog(
        std::make_shared<RateUsIntention>(SCENE_NAME, std::any(data), std::move(handler), Cairn::Dialog::RES_CANCELED));
}

void RateUsDialog::RateGame(const Data& data, bool needOpenURL) {
    // Only the analytics depend on the StatisticsManager; without it the game is still marked
    // rated and the store page can still open.
    if (StatisticsManager* statistics = StatisticsManager::Instance()) {
        std::string matchType;
        // The match type is the name of the first artwork in the sequence. It stays empty when
        // there is no library, no such artwork or no data on it. The name is copied out while the
        // unique_ptr still owns the GameplayData.
        if (ArtworksLibrary* library = ArtworksLibrary::Instance())
            if (std::unique_ptr<GameplayData> first = library->GetFirstArtworkFromSequence(); first && first->ArtworkData)
                matchType = first->ArtworkData->Name();
        statistics->SendAnalytics(AnalyticsKeys::EngineAnalytics::RATEUS_CLICK,
                                  AnalyticsParameters{{ParametersKeys::MATCH_NUMBER, statistics->MatchNumber()},
                                                      {ParametersKeys::SECONDS_INGAME, statistics->SecondsInGame()},
                                                      {ParametersKeys::MATCH_TYPE, matchType},
                                                      {ParametersKeys::PLACEMENT, data.placement}});
    }
    // The flag records the press itself: it is set before the store page opens, and also when
    // needOpenURL is false.
    Player::Instance().GameIsRated = true;
    if (needOpenURL) Engine::Application::OpenURL(URLRate());
}

void RateUsDialog::Start() {
    Dialog::Start();
    // The Close without arguments is the base's overload. It is reachable here only through the
    // using declaration in the header, since the override would otherwise hide it.
    DialogParts::Bind(_closeButton.Get(), this, [this] { Close(); });
    DialogParts::Bind(_rateButton.Get(), this, [this] { RateButton_OnPressed(); });
}

void RateUsDialog::OnDestroy() {
    DialogParts::Unbind(_closeButton.Get(), this);
    DialogParts::Unbind(_rateButton.Get(), this);
    Dialog::OnDestroy();
}

void RateUsDialog::OnLoaded(const std::any& record) {
    Dialog::OnLoaded(record);
    // A record of another type, or none, leaves localData as it was, so the dialog still works and
    // reports an empty placement.
    if (const Data* given = std::any_cast<Data>(&record)) localData = *given;
}

void RateUsDialog::RateButton_OnPressed() {
    QKVibrationManager::PlayVibration(VibrationType::ImpactMedium);
    // The check comes before RateGame so that an offline press sends no click, leaves the game
    // unrated and keeps the dialog open for another try.
    if (!AdvertisingManager::IsInternetAvailable()) {
        UniversalScreen::ShowPopupMessage(PopupMessage::Data{DialogParts::LocalizedText(NO_INTERNET_KEY), true});
        return;
    }
    RateGame(localData, true);
    Close(RateUsDialogResult::RATED);
}

void RateUsDialog::Close(const std::string& result) {
    // The base runs on each call, ahead of the guard, so a later result still reaches it. The flag
    // is never reset and therefore holds for the life of this instance.
    Dialog::Close(result);
    // A second close only changes the result: the dialog goes once and vibrates once.
    if (_closeVibrated) return;
    _closeVibrated = true;
    QKVibrationManager::PlayVibration(VibrationType::ImpactLight);
}

void RateUsDialog::AnimateIn(std::function<void()> onCompleted) {
    // Touch is switched on before the frame starts to appear, not once onCompleted runs.
    if (Game* game = Game::Instance()) game->SetActiveTouch(true);
    PopupManager::ShowFrame(_frame.Get(), std::move(onCompleted));
}

void RateUsDialog::AnimateOut(std::function<void()> onCompleted) {
    PopupManager::HideFrame(_frame.Get(), std::move(onCompleted));
}
