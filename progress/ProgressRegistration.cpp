#include "progress/ProgressRegistration.h"

#include "progress/HintDialog.h"

void RegisterProgress() { HintDialog::RegisterScene(); }
