// The loading picture on the core object: the best-fit picture of QKSplashManager, drawn by a
// camera of its own over everything else (or, when no picture loads, that camera's clear
// colour), rendered at once so the first visible frame shows it.
//
// Start-up entry: DefaultLoadingSplash::Create(core) builds the picture object under the core
// object, loads and shows the picture, and answers the component to put in
// Game::LoadingSplash. Destroy(-1) then removes it after DestroyingDelay.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "screens/LoadingSplash.h"

namespace Engine {
class Camera;
class GameObject;
class RawImage;
} // namespace Engine

// The loading picture with its camera and image.
class DefaultLoadingSplash : public LoadingSplash {
public:
    // The layer the picture's camera draws, which no other object uses.
    static constexpr int LAYER = 30;
    // The camera's depth: after every other camera.
    static constexpr float CAMERA_DEPTH = 100.0f;
    // What shows where the picture does not reach, and in its place when none loads.
    static constexpr Engine::Color CLEAR_COLOR{0.05f, 0.04f, 0.10f, 1.0f};
    // The delay Create gives DestroyingDelay, in seconds.
    static constexpr float DEFAULT_DESTROYING_DELAY = 0.3f;

    // Builds the object "LoadingSplash" (its camera, a canvas and the image) under `parent`
    // (none: at the scene's top), then shows the chosen picture as when the object is
    // created in the editor: ShowPicture. Needs a runtime.
    static DefaultLoadingSplash* Create(Engine::GameObject* parent);

    // The camera that draws the picture.
    Engine::Ref<Engine::Camera> camera;
    // The image that shows the picture.
    Engine::Ref<Engine::RawImage> imageNormal;
    // Passed to the choice, which does not use it.
    bool useLandscapeOrientation = false;

    // Chooses and loads the picture into the image, sized to cover the screen and centred,
    // enables the image, then Show. Without a picture the image stays off and only the
    // camera's clear colour shows.
    void ShowPicture();
    // Renders the camera once, now, then activates the object.
    void Show() override;

protected:
    // Releases the picture's texture.
    void OnDestroy() override;
};
