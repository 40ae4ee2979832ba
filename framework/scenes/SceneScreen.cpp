/*
 * Points a screen's canvas at the world camera on Start, after the base class's own Start.
 */
#include "framework/scenes/SceneScreen.h"

#include "framework/core/Game.h"

namespace Cairn {

void SceneScreen::Start() {
    RootObject::Start();
    Engine::Canvas* canvas = ResolveCanvas();
    if (!canvas) return;
    if (Game* game = Game::Registered()) canvas->SetWorldCamera(game->WorldCamera.Get());
    canvas->SetPlaneDistance(0.0f);
}

} // namespace Cairn
