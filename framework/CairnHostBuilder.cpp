/*
 * Runs the foundation's stage 1 during construction, so the foundation must exist beforehand.
 */
#include "framework/CairnHostBuilder.h"

#include "framework/CairnFoundation.h"

namespace Cairn {

CairnHostBuilder::CairnHostBuilder() { CairnFoundation::Instance()->RunStage1(); }

} // namespace Cairn
