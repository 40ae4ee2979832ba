/*
 * Sets up a scene root's canvas and scaler, and lets the root announce its data and pass the back
 * key on.
 */
#include "framework/scenes/RootObject.h"

#include "engine/scene/GameObject.h"
#include "framework/scenes/SceneManager.h"

namespace Cairn {

void RootObject::Reset() {
    // A canvas already assigned is kept, while the scaler below is looked up afresh on each call.
    if (!Canvas) Canvas = GetComponent<Engine::Canvas>();
    if (Engine::Canvas* canvas = Canvas.Get()) canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    CanvasScaler = GetComponent<Engine::CanvasScaler>();
    if (Engine::CanvasScaler* scaler = CanvasScaler.Get()) {
        scaler->SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
        scaler->SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
        scaler->SetReferencePixelsPerUnit(1.0f);
        scaler->SetReferenceResolution(Engine::Vector2(1080.0f, 1920.0f));
    }
}

void RootObject::TryRiseOnDataLoaded() {
    if (OnDataLoaded.HasSubscribers()) OnDataLoaded.Invoke(this);
}

void RootObject::ExitFromTheNextScene() {
    // Only sets a flag, which DispatchBackKey reads after BackButtonPressed returns, so the root
    // below runs after this one is done.
    if (SceneManager* manager = SceneManager::Instance()) manager->InvokeBackActionThrough = true;
}

Engine::Canvas* RootObject::ResolveCanvas() {
    if (!Canvas) Canvas = GetComponent<Engine::Canvas>();
    return Canvas.Get();
}

} // namespace Cairn
