#include "devtools/CustomGUI.h"

#include "framework/RunState.h"

namespace {
struct OverlayState {
    Engine::Event<> onDebugGUI;
    bool needShowDebugGUI = false;
};
OverlayState& State() { return Cairn::RunState<OverlayState>(); }
} // namespace

Engine::Event<>& CustomGUI::OnDebugGUI() {
    Instance();
    return State().onDebugGUI;
}
bool CustomGUI::NeedShowDebugGUI() { return State().needShowDebugGUI; }
void CustomGUI::SetNeedShowDebugGUI(bool show) { State().needShowDebugGUI = show; }
bool CustomGUI::Button(const Engine::Rect&, const std::string&) { return false; }
void CustomGUI::Awake() { SingletonSceneComponent::Awake(); }
void CustomGUI::Update() {}
