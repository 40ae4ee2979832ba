#include "framework/FoundationBase.h"

#include "engine/app/Application.h"

namespace Cairn {

Engine::Ref<FoundationBase>& FoundationBase::Registered() {
    // A weak handle: a foundation destroyed with its runtime reads as unregistered.
    static Engine::Ref<FoundationBase> registered;
    return registered;
}

FoundationBase* FoundationBase::Instance() { return Registered().Get(); }

void FoundationBase::KeepAcrossLoads(Engine::GameObject& go) { Engine::Object::DontDestroyOnLoad(&go); }

std::string FoundationBase::InternalStoragePath() const { return Engine::Application::PersistentDataPath(); }

std::string FoundationBase::ExternalStoragePath() const { return Engine::Application::PersistentDataPath(); }

} // namespace Cairn
