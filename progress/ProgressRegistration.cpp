/*
 * Runs the registrations of progress/ one after the other and keeps no state of its own.
 */
#include "progress/ProgressRegistration.h"

#include "progress/CatalogueProgress.h"
#include "progress/GemsHint.h"
#include "progress/HintDialog.h"
#include "progress/PrivacyReceivers.h"
#include "progress/achievements/AchievementsScreen.h"
#include "progress/firebase/FirebaseKeys.h"
#include "progress/firebase/QKFirebaseManager.h"
#include "storage/savedata/Player.h"

void RegisterProgress() {
    HintDialog::RegisterScene();
    Korrimond::GemsHint::RegisterTemplate();
    AchievementsScreen::RegisterScene();
    CatalogueProgress::Register();
    RegisterPrivacyReceivers();
    // Passed as a callback, so the remote value is read when it is asked for, not at registration.
    Player::SetRateUsMatchCountSource([] { return QKFirebaseManager::GetRemoteSettingsInt(FirebaseKeys::RATE_US_MATCH_COUNT); });
}
