#include "screens/UniversalScreen.h"

PopupMessage* UniversalScreen::ShowPopupMessage(const PopupMessage::Data&) { return nullptr; }
void UniversalScreen::SpawnGems(int, Engine::Vector3, std::function<void()> onFirstCollide, std::function<void()> onFinish) {
    if (onFirstCollide) onFirstCollide();
    if (onFinish) onFinish();
}
UniversalScreen* UniversalScreen::Current() { return nullptr; }
void UniversalScreen::RegisterScene() {}
void UniversalScreen::OnLoaded(const std::any& data) { SceneScreen::OnLoaded(data); }
void UniversalScreen::OnEnable() {}
void UniversalScreen::OnDisable() {}
void UniversalScreen::OnGemsCountUpdate(int) {}
