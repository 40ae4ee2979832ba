// What the game root needs of the loading picture: the picture itself lives with the screens
// and derives from this.
#pragma once

#include "engine/scene/Component.h"

// The loading picture as the root sees it.
class LoadingSplashBase : public Engine::MonoBehaviour {
public:
    // Switches the picture on.
    virtual void Show() = 0;
    // Removes the picture after `dalayTime` seconds of scaled time, or after the picture's
    // own delay when `dalayTime` is negative.
    virtual void Destroy(float dalayTime = -1.0f) = 0;
};
