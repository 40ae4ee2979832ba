#include "progress/ProgressRegistration.h"

#include "progress/CatalogueProgress.h"
#include "progress/HintDialog.h"

void RegisterProgress() {
    HintDialog::RegisterScene();
    CatalogueProgress::Register();
}
