/*
 * Routes the static toast calls through Instance(), which keeps one implementation in service
 * state and builds the Android one on first use; that object passes the text on to the Java class.
 */
#include "framework/toasts/ToastsManager.h"

#include "engine/java/AndroidJavaClass.h"
#include "engine/runtime/ServiceState.h"
#include "framework/android/FoundationJavaSide.h"
#include "framework/host/CairnFoundation.h"

namespace Cairn::NativeToasts {

namespace {

struct ToastsManagerState {
    std::unique_ptr<ToastsManager> instance;
};

} // namespace

ToastsManager& ToastsManager::Instance() {
    ToastsManagerState& state = Engine::ServiceState<ToastsManagerState>();
    // A throw from the start check or the constructor leaves the pointer empty, so the next call
    // tries both again.
    if (!state.instance) {
        CairnFoundation::AssertStarted();
        state.instance = std::make_unique<ToastsManager_Android>();
    }
    return *state.instance;
}

bool ToastsManager::Supported() { return Instance().SupportedImpl(); }

void ToastsManager::ShowText(const std::string& text) { Instance().ShowTextImpl(text); }

ToastsManager_Android::ToastsManager_Android() {
    // Binds the class now, so a missing Java side fails the first use.
    Engine::AndroidJavaClass bound(Android::ToastsManagerJava::CLASS);
    (void)bound;
}

void ToastsManager_Android::ShowTextImpl(const std::string& text) { Android::ToastsManagerJava::ShowText(text); }

} // namespace Cairn::NativeToasts
