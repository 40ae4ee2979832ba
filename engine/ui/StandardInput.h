// The standard input source of the touch-gesture recogniser: while one is active and
// enabled, the gesture system hands the engine's touches (mouse as touch 0, the screen's
// fingers, injected touches) to the gestures. The game locks gesture input by switching it
// off; switching it off cancels the gestures under way.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Feeds touches to the gesture recognizer while it is active and enabled.
class StandardInput : public Behaviour {
public:
    StandardInput() = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
