// The UI event system: the component that routes pointer input to UI elements. Only its
// enabled switch is modelled so far; the game turns UI input off and on through it.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Routes pointer input to the UI while it is active and enabled.
class EventSystem : public Behaviour {
public:
    EventSystem() = default;
};

} // namespace Engine
