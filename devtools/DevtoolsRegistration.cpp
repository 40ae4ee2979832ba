#include "devtools/DevtoolsRegistration.h"

#include "devtools/GameplayDebugButtons.h"

void RegisterDevtools() { GameplayDebugButtons::Register(); }
