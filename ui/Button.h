// The game's touch button: turns the press, release and tap gestures on its 2D collider
// into events, plays the press sound and can lock itself after a click. The hyperlink
// button opens a web or store link on each press.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/EventArgs.h"
#include "ui/Selectable.h"

namespace Engine {
class Collider2D;
class Gesture;
class PressGesture;
class ReleaseGesture;
class TapGesture;
} // namespace Engine

// A button on a scene object. It draws nothing; derived buttons animate in PressEffect and
// ReleaseEffect.
class Button : public Selectable {
public:
    using ButtonEvent = Engine::Event<Button*, const EventArgs&>;

    Button() = default;
    ~Button() override;

    // The touch area; when none is assigned before wake-up, the object's own 2D collider, or
    // a trigger box collider added at wake-up (at least TouchAreaMinSize).
    Engine::Ref<Engine::Collider2D> Collider;
    // Resource path of the press sound; empty plays one of the game's default button sounds.
    std::string PressedSfx;
    // No press sound at all.
    bool DisableSfx = false;
    // A click switches the collider off until UnlockTouches.
    bool IsLockTouchesOnClick = false;
    // Asked by clicks that check requirements; none counts as satisfied.
    std::function<bool()> PressRequirement;

    // Raised with this button and EventArgs::Empty, each only when it has subscribers.
    ButtonEvent OnPressEffect;
    ButtonEvent OnReleaseEffect;
    ButtonEvent OnPressed;
    ButtonEvent OnRequirementFail;

    // The gestures made at wake-up; null before.
    Engine::PressGesture* PressGesture() const;
    Engine::ReleaseGesture* ReleaseGesture() const;
    Engine::TapGesture* TapGesture() const;

    // The click: locks the collider first when IsLockTouchesOnClick (so a failed requirement
    // locks as well), then raises OnRequirementFail when `checkRequirements` is set and the
    // requirement answers false, OnPressed otherwise. A tap calls it with true.
    void Press(bool checkRequirements);
    // Switches the collider back on after a lock.
    void UnlockTouches();

    // The press effect of the base button is the press sound; the release effect is none.
    virtual void PressEffect();
    virtual void ReleaseEffect();

protected:
    // Adds the gestures, resolves the collider and subscribes the press, release and tap.
    // Derived buttons extend it and call it first.
    void Awake() override;
    void OnDestroy() override;

    // The arguments of every event.
    const EventArgs& arguments = EventArgs::Empty;

private:
    void OnGesturePressed(Engine::Gesture*);
    void OnGestureReleased(Engine::Gesture*);
    void OnGestureTapped(Engine::Gesture*);
    void Raise(const ButtonEvent& event);

    Engine::Ref<Engine::PressGesture> _pressGesture;
    Engine::Ref<Engine::ReleaseGesture> _releaseGesture;
    Engine::Ref<Engine::TapGesture> _tapGesture;
};

// A button whose every press opens URL. Only https and market links are opened; any other
// link is logged and ignored, since link targets may come from localised texts.
class HyperlinkButton : public Button {
public:
    HyperlinkButton();

    // Starts as LinkSettings' default link (the maker's site).
    std::string URL;

    // Whether `url` is a link a button may open: https:// or market:// (any case), with no
    // spaces or control characters.
    static bool IsAllowedLink(const std::string& url);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnOwnPressed(Button*, const EventArgs&);
    bool _subscribed = false;
};
