// The result screen shown after a completed match. This holds its static events, which the
// sphere listens to while it is enabled; the screen itself joins the same class.
#pragma once

#include "engine/core/Event.h"

// The result screen's static events (multicast, one set per run).
class ResultScreen {
public:
    // Raised when the screen's close button is pressed.
    static Engine::Event<>& OnCloseButtonPressed();
    // Raised when the album opened from the result screen begins to close, with the screen's
    // animation time and its canvas scale factor.
    static Engine::Event<float, float>& OnResultScreenDriveIn();
    // Declared for the screen's drive-off; nothing raises it yet.
    static Engine::Event<float, float>& OnResultScreenDriveOff();
    // Raised when the played artwork is done for good: the screen closed with its close
    // button, or the app starts again after it went to the background on this screen.
    static Engine::Event<>& OnArtworkCompleteFully();
};
