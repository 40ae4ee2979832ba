/*
 * Defines the platform start-up hook with an empty body, so calling it changes nothing.
 */
#include "platform/PlatformRegistration.h"

void RegisterPlatform() {}
