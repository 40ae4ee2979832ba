// The framework's handler type of events that carry one float (a slider's value, a volume).
#pragma once

#include "engine/core/Event.h"

// A handler of one float; removable from its event by identity.
using FloatHandler = Engine::Delegate<void(float)>;
