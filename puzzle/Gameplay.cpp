#include "puzzle/Gameplay.h"

#include <stdexcept>

#include "engine/runtime/ServiceState.h"

namespace {

struct GameplayStatics {
    Engine::Event<> artworkComplete;
    Engine::Event<> gamePlayShown;
    Engine::Event<Engine::Color> backgroundChanged;
    Engine::Ref<Gameplay> current;
};

GameplayStatics& Statics() { return Engine::ServiceState<GameplayStatics>(); }

} // namespace

Engine::Event<>& Gameplay::ArtworkComplete() { return Statics().artworkComplete; }
Engine::Event<>& Gameplay::OnGamePlayShown() { return Statics().gamePlayShown; }
Engine::Event<Engine::Color>& Gameplay::OnBackgroundChanged() { return Statics().backgroundChanged; }
Gameplay* Gameplay::Current() { return Statics().current.Get(); }

void Gameplay::Switch(Engine::Scene, std::shared_ptr<GameplayData> record) {
    if (!record) throw std::invalid_argument("Gameplay::Switch: no match record");
}
void Gameplay::RegisterScene() {}
void Gameplay::OnLoaded(const std::any& record) {
    RootObject::OnLoaded(record);
    Statics().current.Reset(this);
}
void Gameplay::BackButtonPressed() {}
void Gameplay::AnimateIn(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
    OnGamePlayShown().Invoke();
}
void Gameplay::AnimateOut(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}
void Gameplay::AnimateInRectTransform(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}
void Gameplay::AnimateOutRectTransform(std::function<void()> onCompleted) {
    if (onCompleted) onCompleted();
}
void Gameplay::ShowResult(bool) {}
void Gameplay::HideSphere(bool, std::function<void()>) {}
void Gameplay::StartNewGame(float) {}
void Gameplay::Exit(bool) {}
void Gameplay::MatchFinish() {}
void Gameplay::ApplyPolygonsData(const std::vector<PolygonData>& records) { polygonsData = records; }
void Gameplay::RefreshPolygonsQueue() {}
void Gameplay::ClearProgress() {}
bool Gameplay::CreatePolygon(bool, int) { return false; }
void Gameplay::FillPolygons(bool) {}
void Gameplay::RegisterCompletedImage() {}
void Gameplay::SendMatchFinishAnalytics() {}
void Gameplay::PlayHighlight() {}
void Gameplay::CreateDynamicShine() {}
void Gameplay::StartBackgroundShine() {}
void Gameplay::UseHint(const std::string&) {}
void Gameplay::PerformHelp() {}
void Gameplay::ShowSkipButton(float) {}
void Gameplay::StopHelpButtonAnimation() {}
void Gameplay::PlayProgressBarEffect() {}
void Gameplay::ShowPopupMessage(const std::string&, bool) {}
void Gameplay::Show360Sprite(bool) {}
void Gameplay::Hide360Sprite(bool, float) {}
void Gameplay::ShowMagicCloudText(float, float) {}
void Gameplay::HideMagicCloudText(float, float) {}
void Gameplay::ShowTutorial360() {}
void Gameplay::HideTutorial360() {}
void Gameplay::HintButton_OnPressed() {}
void Gameplay::SkipButton_OnPressed() {}
void Gameplay::HelpButton_OnPressEffect() {}
void Gameplay::HintDialog_OnHintUse(const std::string&) {}
void Gameplay::OnSkipVideoAnswer(int) {}
void Gameplay::SphereObject_OnTargetAchieved(float, int) {}
void Gameplay::SphereObject_OnTransformStarted() {}
void Gameplay::SphereObject_OnAutoCompleteStarted() {}
void Gameplay::SphereObject_OnDestroyHelpButton() {}
void Gameplay::SphereObject_ShowTrial360Sprite() {}
void Gameplay::SphereObject_HideTrial360Sprite() {}
void Gameplay::SphereObject_OnPictureAppear() {}
void Gameplay::SphereObject_OnResultAnimationEnded() {}
void Gameplay::ResultCollectAnimation_OnStateChanged(CollectAnimationState) {}
void Gameplay::ResultScreen_OnResultHideBegin(bool) {}
void Gameplay::OnDebugGUI() {}
void Gameplay::DebugComplete() {}
StatisticsManager* Gameplay::CachedStatisticsManager() { return nullptr; }
SphereSettings* Gameplay::CachedSphereSettings() { return nullptr; }
BackgroundsLibrary* Gameplay::CachedBackgroundsLibrary() { return nullptr; }
int Gameplay::TimeFromMatchStart() const { return 0; }
Engine::RenderTexture* Gameplay::RenderTexture() { return nullptr; }
void Gameplay::Awake() {}
void Gameplay::Start() { SceneScreen::Start(); }
void Gameplay::Update() {}
void Gameplay::OnDestroy() {}
void Gameplay::OnApplicationQuit() {}
void Gameplay::Subscribe() {}
void Gameplay::Unsubscribe() {}
void Gameplay::StartTutorialFinger() {}
void Gameplay::HintAvailable(Timer*) {}
void Gameplay::DelayedShow360() {}
void Gameplay::SwitchToNextMatch() {}
void Gameplay::SetSphereShown(bool) {}
std::string Gameplay::ArtworkName() const { return {}; }
