// The loader scene "Loader": a small scene the game can start with. It shows the best-fit
// loading picture (QKSplashManager) scaled to cover the screen, then loads the main scene by
// name in the engine's single mode, which unloads the loader scene with every other scene.
// It goes through the engine's scene loading, not through the framework's scene manager.
//
// Start-up entry: LoaderScreen::Open(mainScene, delayFade) loads the loader scene (single
// mode) set to load `mainScene` after the picture is up; RegisterScene registers the scene.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class RawImage;
}

// The loader scene's component.
class LoaderScreen : public Engine::MonoBehaviour {
public:
    static constexpr const char* SCENE_NAME = "Loader";

    // Registers the scene "Loader" (built by code). Called at start-up.
    static void RegisterScene();
    // Loads "Loader" in single mode; its screen shows the picture after `delayFade` seconds
    // and then loads `mainScene` (empty: the loader stays). Answers whether the loader scene
    // was registered and loaded.
    static bool Open(const std::string& mainScene, float delayFade = 0.0f);

    // Shows the picture.
    Engine::Ref<Engine::RawImage> imageNormal;
    // Seconds before the picture is shown.
    float delayFade = 0.0f;
    // The scene to load next; empty: nothing is loaded.
    std::string nameMainScene;
    // Passed to the choice, which does not use it.
    bool useLandscapeOrientation = false;

protected:
    void Start() override;
    // Releases the picture's texture.
    void OnDestroy() override;

private:
    Engine::Routine ShowAndLoad();
};
