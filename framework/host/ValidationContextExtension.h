// ValidationContextExtension: writes a validation context's messages to the engine's log
// with the framework's marked-up prefixes.
#pragma once

#include "framework/host/Validation.h"

namespace Cairn::ValidationContextExtension {

// Logs every message in order: Passed as information, Warning as a warning, Error and
// FatalError (and any unknown result) as errors. A context without a list prints nothing;
// null messages are skipped.
void PrintToEngineLog(const IValidationContext& context);

} // namespace Cairn::ValidationContextExtension
