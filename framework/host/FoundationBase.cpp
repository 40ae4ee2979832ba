#include "framework/host/FoundationBase.h"

#include "engine/app/Application.h"
#include "engine/runtime/ServiceState.h"

namespace Cairn {

namespace {
// The current runtime's foundation; a weak handle, so a destroyed one reads as unregistered.
struct RegisteredSlot {
    Engine::Ref<FoundationBase> registered;
};
} // namespace

Engine::Ref<FoundationBase>& FoundationBase::Registered() { return Engine::ServiceState<RegisteredSlot>().registered; }

FoundationBase* FoundationBase::Instance() { return Registered().Get(); }

void FoundationBase::KeepAcrossLoads(Engine::GameObject& go) { Engine::Object::DontDestroyOnLoad(&go); }

std::string FoundationBase::InternalStoragePath() const { return Engine::Application::PersistentDataPath(); }

std::string FoundationBase::ExternalStoragePath() const { return Engine::Application::PersistentDataPath(); }

} // namespace Cairn
