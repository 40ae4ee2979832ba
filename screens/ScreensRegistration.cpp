/*
 * Registers the scenes of screens/ and the pieces that go with them in one pass, and connects the
 * achievements screen to the universal screen's gem flight. Registering builds no screen by
 * itself: Settings, for one, hands over a scene name and a builder function.
 */
#include "screens/ScreensRegistration.h"

#include "progress/achievements/AchievementsScreen.h"
#include "screens/Album.h"
#include "screens/Announcer.h"
#include "screens/Gallery.h"
#include "screens/OfflineRewardDialog.h"
#include "screens/ResultScreen.h"
#include "screens/Settings.h"
#include "screens/UniversalScreen.h"
#include "screens/WaitingScreen.h"
#include "screens/dialogs/MessageDialog.h"
#include "screens/dialogs/PermissionDialog.h"
#include "screens/dialogs/RateUsDialog.h"
#include "screens/dialogs/SocialDialog.h"
#include "screens/startup/LoaderScreen.h"
#include "screens/startup/SplashScreen.h"

void RegisterScreens() {
    ResultScreen::RegisterScene();
    Album::RegisterScene();
    OfflineRewardDialog::RegisterScene();
    UniversalScreen::RegisterScene();
    // Passes the function itself as a pointer; no gems are spawned here.
    AchievementsScreen::SetGemsFlight(&UniversalScreen::SpawnGems);
    Gallery::RegisterPreviewGlare();
    Gallery::RegisterScene();
    MessageDialog::RegisterScene();
    PermissionDialog::RegisterScene();
    RateUsDialog::RegisterScene();
    SocialDialog::RegisterScene();
    Settings::RegisterScene();
    Announcer::RegisterTemplate();
    LoaderScreen::RegisterScene();
    WaitingScreen::RegisterScene();
    SplashScreen::RegisterScene();
}
