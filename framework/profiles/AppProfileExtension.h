// The game's base for extra per-profile settings; nothing in the game derives from it yet.
#pragma once

#include "framework/profiles/CairnAppProfileExtension.h"

// Abstract base of the game's per-profile extension settings.
class AppProfileExtension : public Cairn::Application::AppProfileExtension {
protected:
    AppProfileExtension() = default;
};
