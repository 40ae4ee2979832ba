// The standard input source of the touch-gesture recognizer: the component that feeds touch
// and mouse input to the gestures. Only its enabled switch is modelled so far; the game locks
// gesture input by switching it off.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Feeds touches to the gesture recognizer while it is active and enabled.
class StandardInput : public Behaviour {
public:
    StandardInput() = default;
};

} // namespace Engine
