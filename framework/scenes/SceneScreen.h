// The root of a full-screen scene (gallery, gameplay, result, settings and the others): its
// canvas renders through the world camera, right at the camera.
#pragma once

#include "framework/scenes/RootObject.h"

namespace Cairn {

// A root whose canvas sits on Game's world camera.
class SceneScreen : public RootObject {
public:
    SceneScreen() { DisableAnimator = true; }

protected:
    // Puts the canvas on the world camera at plane distance 0 (no canvas, or no Game or
    // world camera yet: the missing part is skipped).
    void Start() override;
};

} // namespace Cairn
