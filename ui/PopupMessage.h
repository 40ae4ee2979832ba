// The short message that drops in at the top of the screen, stays a moment and leaves: at
// most one is on screen at a time, and touch input is off while it arrives and stays.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/core/SceneComponentWrapper.h"

class TextLabel;

// A popup message; the root of the template "Prefabs/Common/PopupMessage".
class PopupMessage : public Cairn::SceneComponentWrapper {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Common/PopupMessage";

    // What one message shows.
    struct Data {
        std::string message;
        bool isShowImage = false;
    };

    // A new message with `data` on the root canvas, placed offsetFromTop below the canvas's
    // top and in front of everything; none while another message is showing (until that one
    // starts to leave), or when the template is missing.
    static PopupMessage* Create(const Data& data, Engine::RectTransform* rootCanvas);
    // Whether a message is showing now (from its creation until it starts to leave).
    static bool IsMessageShowing();

    // What shows a message on the screen that owns the messages' canvas (the top bar
    // registers it at start-up): answers the message made, or null.
    using Shower = std::function<PopupMessage*(const Data&)>;
    static void SetShower(Shower shower);
    // A new message through the registered shower; null when none is registered or it
    // shows none.
    static PopupMessage* Show(const Data& data);

    // Template values.
    Engine::Ref<Engine::RectTransform> frame;
    Engine::Ref<TextLabel> message;
    float goingOutTime = 2.0f;
    Engine::Ref<Engine::GameObject> messageImage;
    float offsetFromTop = 0.0f;

protected:
    void Start() override;
    // A message destroyed before it left (its scene closed) gives the showing flag and the
    // touch lock back, so later messages and touches are not blocked for the rest of the run.
    void OnDestroy() override;

private:
    void OnShown();
    // Starts the leave: the flag and the touch lock are released at once.
    void Leave();

    Engine::Ref<Engine::RectTransform> dialogPositionTransform;
    bool _holdsShowing = false;
    bool _holdsTouch = false;
};
