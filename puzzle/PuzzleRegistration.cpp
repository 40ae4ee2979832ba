/*
 * Registers four templates one after another and the match's scene last, with no condition or
 * shared state in between.
 */
#include "puzzle/PuzzleRegistration.h"

#include "puzzle/Gameplay.h"
#include "puzzle/PolygonGlare.h"
#include "puzzle/PolygonGlow.h"
#include "puzzle/Tutorial.h"
#include "puzzle/TutorialFinger.h"

void RegisterPuzzle() {
    TutorialFinger::RegisterTemplate();
    PolygonGlare::RegisterTemplate();
    PolygonGlow::RegisterTemplate();
    Tutorial::RegisterTemplate();
    Gameplay::RegisterScene();
}
