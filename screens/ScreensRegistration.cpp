#include "screens/ScreensRegistration.h"

#include "screens/Album.h"
#include "screens/Gallery.h"
#include "screens/ResultScreen.h"
#include "screens/UniversalScreen.h"

void RegisterScreens() {
    ResultScreen::RegisterScene();
    Album::RegisterScene();
    UniversalScreen::RegisterScene();
    Gallery::RegisterPreviewGlare();
}
