// The UI toolkit's controls stand on the engine's selectable base.
#pragma once

#include "engine/ui/Selectable.h"

using Selectable = Engine::Selectable;
