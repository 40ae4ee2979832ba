#include "devtools/DevtoolsRegistration.h"

void RegisterDevtools() {}
