#include "screens/ScreensRegistration.h"

#include "progress/achievements/AchievementsScreen.h"
#include "screens/Album.h"
#include "screens/Gallery.h"
#include "screens/OfflineRewardDialog.h"
#include "screens/ResultScreen.h"
#include "screens/Settings.h"
#include "screens/UniversalScreen.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "screens/dialogs/SocialDialog.h"

void RegisterScreens() {
    ResultScreen::RegisterScene();
    Album::RegisterScene();
    OfflineRewardDialog::RegisterScene();
    UniversalScreen::RegisterScene();
    AchievementsScreen::SetGemsFlight(&UniversalScreen::SpawnGems);
    Gallery::RegisterPreviewGlare();
    Gallery::RegisterScene();
    MessageDialog::RegisterScene();
    PermissionDialog::RegisterScene();
    RateUsDialog::RegisterScene();
    SocialDialog::RegisterScene();
    Settings::RegisterScene();
}
