// The delegate that the game's root relays its lifecycle to: launch, resume, pause and quit,
// each before the root raises its own event. The game's start-up delegate derives from it.
#pragma once

#include "engine/scene/Component.h"

// Lifecycle receiver on the core object; every step does nothing unless overridden.
class AppDelegateBase : public Engine::MonoBehaviour {
public:
    virtual void OnLaunch() {}
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnQuit() {}

protected:
    AppDelegateBase() = default;
};
