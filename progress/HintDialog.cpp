#include "progress/HintDialog.h"

#include "framework/RunState.h"
#include "ui/PopupMessage.h"

namespace {
struct HintDialogEvents {
    Engine::Event<std::string> hintUse;
};
HintDialogEvents& Events() { return Cairn::RunState<HintDialogEvents>(); }
} // namespace

Engine::Event<std::string>& HintDialog::OnHintUse() { return Events().hintUse; }
void HintDialog::RegisterScene() {}
void HintDialog::UseHint(const std::string&) {}
void HintDialog::TryBuyForGems() {}
void HintDialog::VideoButton_OnPressed() {}
void HintDialog::ShowPopupMessage(const std::string&, bool) {}
void HintDialog::Close(const std::string& result) { Dialog::Close(result); }
void HintDialog::OnLoaded(const std::any& data) { Dialog::OnLoaded(data); }
void HintDialog::AnimateIn(std::function<void()> onCompleted) { if (onCompleted) onCompleted(); }
void HintDialog::AnimateOut(std::function<void()> onCompleted) { if (onCompleted) onCompleted(); }
void HintDialog::OnDestroy() {}
void HintDialog::InsertIntoLocalizedTextLabelValue(TextLabel*, const std::string&, const std::string&) {}
