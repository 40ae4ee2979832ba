// The core object's cameras as screen render tests need them: a Game on "Core" with the
// touch-input module and an orthographic world camera clearing to `background`, and the
// "DialogCamera" drawn after it (depth only), both 10 units before the scene and seeing from
// well behind themselves as the game's do.
#pragma once

#include "engine/ui/StandardInput.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/Game.h"

namespace TestSupport {

struct RenderCore {
    Game* game = nullptr;
    Engine::Camera* world = nullptr;
    Engine::Camera* dialog = nullptr;
};

inline Engine::Camera* AddOrthographicCamera(Engine::GameObject& object, Engine::CameraClearFlags clear) {
    auto* camera = object.AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(-1000.0f);
    camera->SetFarClipPlane(1000.0f);
    camera->SetClearFlags(clear);
    return camera;
}

inline RenderCore MakeRenderCore(const Engine::Color& background) {
    RenderCore made;
    Engine::GameObject* core = Engine::GameObject::Create("Core");
    core->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    core->AddComponent<Engine::StandardInput>();
    made.game = core->AddComponent<Game>();
    made.world = AddOrthographicCamera(*core, Engine::CameraClearFlags::SolidColor);
    made.world->SetBackgroundColor(background);
    made.game->WorldCamera = made.world;
    Engine::GameObject* dialogs = Engine::GameObject::Create("DialogCamera");
    dialogs->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    made.dialog = AddOrthographicCamera(*dialogs, Engine::CameraClearFlags::Depth);
    made.dialog->SetDepth(1.0f);
    made.game->DialogCamera = made.dialog;
    return made;
}

} // namespace TestSupport
