#include "screens/ScreensRegistration.h"

#include "screens/Gallery.h"
#include "screens/OfflineRewardDialog.h"
#include "screens/ResultScreen.h"
#include "screens/UniversalScreen.h"

void RegisterScreens() {
    ResultScreen::RegisterScene();
    OfflineRewardDialog::RegisterScene();
    UniversalScreen::RegisterScene();
    Gallery::RegisterPreviewGlare();
}
