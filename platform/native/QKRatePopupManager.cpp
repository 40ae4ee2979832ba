#include "platform/native/QKRatePopupManager.h"

bool QKRatePopupManager::IsAvalaiblePopUp() { return false; }

void QKRatePopupManager::ShowPopUp() {}
