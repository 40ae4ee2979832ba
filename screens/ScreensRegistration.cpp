#include "screens/ScreensRegistration.h"

#include "progress/achievements/AchievementsScreen.h"
#include "screens/Gallery.h"
#include "screens/ResultScreen.h"
#include "screens/UniversalScreen.h"

void RegisterScreens() {
    ResultScreen::RegisterScene();
    UniversalScreen::RegisterScene();
    AchievementsScreen::SetGemsFlight(&UniversalScreen::SpawnGems);
    Gallery::RegisterPreviewGlare();
}
