#include "screens/ResultScreen.h"

#include "framework/RunState.h"

namespace {
struct ResultScreenEvents {
    Engine::Event<> closeButtonPressed;
    Engine::Event<float, float> driveIn;
    Engine::Event<float, float> driveOff;
    Engine::Event<> artworkCompleteFully;
};
ResultScreenEvents& Events() { return Cairn::RunState<ResultScreenEvents>(); }
} // namespace

Engine::Event<>& ResultScreen::OnCloseButtonPressed() { return Events().closeButtonPressed; }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveIn() { return Events().driveIn; }
Engine::Event<float, float>& ResultScreen::OnResultScreenDriveOff() { return Events().driveOff; }
Engine::Event<>& ResultScreen::OnArtworkCompleteFully() { return Events().artworkCompleteFully; }
