// The framework's base for extra per-profile settings that a platform or a plugin may
// attach to an app profile. It carries no state of its own.
#pragma once

#include "engine/resources/ScriptableObject.h"

namespace Cairn::Application {

// Abstract base of per-profile extension settings.
class AppProfileExtension : public Engine::ScriptableObject {
protected:
    AppProfileExtension() = default;
};

} // namespace Cairn::Application
