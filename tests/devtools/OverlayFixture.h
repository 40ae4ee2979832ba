// A runtime with the game's two cameras, as the development overlay finds them in the app.
#pragma once

#include "engine/render/Camera.h"
#include "engine/runtime/Harness.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/StandardInput.h"
#include "framework/core/Game.h"

namespace TestSupport {

// Builds the scene when constructed and runs two frames, so a test that holds one starts with a
// live Game whose two cameras are set. Tests then drive time through the public harness.
class OverlayFixture {
public:
    OverlayFixture() {
        Engine::GameObject* core = Engine::GameObject::Create("Core");
        core->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
        core->AddComponent<Engine::StandardInput>();
        Game* game = core->AddComponent<Game>();
        Engine::Camera* world = core->AddComponent<Engine::Camera>();
        world->SetOrthographic(true);
        game->WorldCamera = world;
        Engine::GameObject* dialogObject = Engine::GameObject::Create("DialogCamera");
        dialogObject->GetTransform()->SetPosition(Engine::Vector3(0, 0, -10));
        Engine::Camera* dialog = dialogObject->AddComponent<Engine::Camera>();
        dialog->SetOrthographic(true);
        dialog->SetDepth(10);
        game->DialogCamera = dialog;
        harness.Step(2);
    }

    // As a member it is constructed before the constructor's body, so a runtime exists when the
    // first object is created.
    Engine::Harness harness;
};

} // namespace TestSupport
