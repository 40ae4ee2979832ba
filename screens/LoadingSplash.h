// The loading picture on the core object: shown from the first moment of the run until
// start-up has opened its first screens, then destroyed after a delay.
#pragma once

#include "framework/scenes/LoadingSplashBase.h"

// The loading picture; its object is the picture.
class LoadingSplash : public LoadingSplashBase {
public:
    LoadingSplash() = default;

    // Seconds the picture stays after Destroy when no delay is given; set in the editor.
    float DestroyingDelay = 0.0f;

    // Switches the picture's object on.
    void Show() override;

    // Destroys the picture's object after `dalayTime` seconds of scaled time, or after
    // DestroyingDelay when `dalayTime` is negative.
    void Destroy(float dalayTime = -1.0f) override;
};
