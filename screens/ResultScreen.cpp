#include "screens/ResultScreen.h"

#include <utility>

#include "framework/RunState.h"

namespace {
struct ResultScreenEvents {
    Engine::Event<> closeButtonPressed;
    Engine::Event<float, float> driveIn;
    Engine::Event<float, float> driveOff;
    Engine::Event<> artworkCompleteFully;
    Engine::Event<bool> resultHideBegin;
};
ResultScreenEvents& Events() { return Cairn::RunState<ResultScreenEvents>(); }
} // namespace

Engine::Event<>& ResultScreen::OnCloseButtonPressed() { return Events().closeButtonPressed; }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveIn() { return Events().driveIn; }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveOff() { return Events().driveOff; }
Engine::Event<>& ResultScreen::OnArtworkCompleteFully() { return Events().artworkCompleteFully; }
Engine::Event<bool>& ResultScreen::OnResultHideBegin() { return Events().resultHideBegin; }

void ResultScreen::Show(std::function<void(const std::string&)>, bool, Gameplay*, Cairn::SceneLoadedHandler, bool, float) {}
void ResultScreen::CompleteArtwork() {}
void ResultScreen::RegisterScene() {}
void ResultScreen::CloseButton_OnPress() {}
void ResultScreen::Close(const std::string&) {}
void ResultScreen::OnLoaded(const std::any&) {}
void ResultScreen::BackButtonPressed() {}
void ResultScreen::AnimateIn(std::function<void()> onCompleted) { if (onCompleted) onCompleted(); }
void ResultScreen::AnimateOut(std::function<void()> onCompleted) { if (onCompleted) onCompleted(); }
void ResultScreen::Start() { SceneScreen::Start(); }
void ResultScreen::Update() {}
void ResultScreen::OnDestroy() {}
