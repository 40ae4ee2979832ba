// The player's country as the game reports it: a fixed code, never looked up.
#pragma once

#include <string>

#include "engine/scene/Component.h"

// A scene component without state; its one read is static.
class QKCountryCodeRegister : public Engine::MonoBehaviour {
public:
    // Always "BY".
    static std::string LocalPlayerCountryCode() { return "BY"; }
};
