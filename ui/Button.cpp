/*
 * Turns the gestures added in Awake into the button's events and press sound, and opens links for
 * the hyperlink button. A press or release gesture runs the virtual effect first and then raises
 * its event, while a tap goes through Press, which other code can call too. The hyperlink button
 * subscribes to its own OnPressed, so its link opens only after the same lock and requirement
 * steps as any other click. OnDestroy removes the subscriptions with the same object and method
 * pairs that added them.
 */
#include "ui/Button.h"

#include <algorithm>

#include "common/helpers/Help.h"
#include "common/helpers/HelpFormat.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/gestures/PressGesture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Game.h"
#include "framework/core/SoundManager.h"
#include "ui/LinkSettings.h"

// ------------------------------------------------------------------------------------
// Button
// ------------------------------------------------------------------------------------

Button::~Button() = default;

Engine::PressGesture* Button::PressGesture() const { return _pressGesture.Get(); }
Engine::ReleaseGesture* Button::ReleaseGesture() const { return _releaseGesture.Get(); }
Engine::TapGesture* Button::TapGesture() const { return _tapGesture.Get(); }

void Button::Awake() {
    Engine::GameObject* object = GetGameObject();
    _pressGesture = object->AddComponent<Engine::PressGesture>();
    _releaseGesture = object->AddComponent<Engine::ReleaseGesture>();
    _tapGesture = object->AddComponent<Engine::TapGesture>();

    // An assigned collider wins, then one found on the object. A box is added only when both are
    // missing, so an existing touch shape is never resized.
    if (!Collider) Collider = GetComponent<Engine::Collider2D>();
    if (!Collider) {
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        const Engine::Vector2& initial = box->Size();
        // Each side is raised on its own, so a side already above the minimum keeps its size.
        box->SetSize(Engine::Vector2(std::max(initial.x, Help::TouchAreaMinSize.x),
                                     std::max(initial.y, Help::TouchAreaMinSize.y)));
        box->SetIsTrigger(true);
        Collider = box;
    }

    _pressGesture->Pressed.Add({this, &Button::OnGesturePressed});
    _releaseGesture->Released.Add({this, &Button::OnGestureReleased});
    _tapGesture->Tapped.Add({this, &Button::OnGestureTapped});
}

void Button::OnDestroy() {
    // The gestures outlive a button removed on its own.
    if (auto* press = _pressGesture.Get()) press->Pressed.Remove({this, &Button::OnGesturePressed});
    if (auto* release = _releaseGesture.Get()) release->Released.Remove({this, &Button::OnGestureReleased});
    if (auto* tap = _tapGesture.Get()) tap->Tapped.Remove({this, &Button::OnGestureTapped});
}

void Button::OnGesturePressed(Engine::Gesture*) {
    PressEffect();
    Raise(OnPressEffect);
}

void Button::OnGestureReleased(Engine::Gesture*) {
    ReleaseEffect();
    Raise(OnReleaseEffect);
}

void Button::OnGestureTapped(Engine::Gesture*) { Press(true); }

void Button::Press(bool checkRequirements) {
    // Locking before the event lets a handler of either event call UnlockTouches and have it last;
    // locking afterwards would undo that.
    if (IsLockTouchesOnClick) {
        if (Engine::Collider2D* collider = Collider.Get()) collider->SetEnabled(false);
    }
    if (checkRequirements && PressRequirement && !PressRequirement()) {
        Raise(OnRequirementFail);
    } else {
        Raise(OnPressed);
    }
}

void Button::UnlockTouches() {
    if (Engine::Collider2D* collider = Collider.Get()) collider->SetEnabled(true);
}

void Button::PressEffect() {
    if (DisableSfx) return;
    // The sound manager may be absent. The press is then silent, but OnGesturePressed still raises
    // its event.
    SoundManager* sound = SoundManager::Instance();
    if (PressedSfx.empty()) {
        const auto& clips = Game::DefaultButtonSfxs();
        // Leaves before a random index is drawn, since an empty list has no clip to pick.
        if (clips.empty()) return;
        const int index = Help::Random().Next(static_cast<int>(clips.size()));
        if (sound) sound->PlaySfx(clips[index].Get(), false, 1.0f);
        return;
    }
    if (sound) sound->PlaySfx(PressedSfx, false, 1.0f);
}

void Button::ReleaseEffect() {}

void Button::Raise(const ButtonEvent& event) {
    if (event.HasSubscribers()) event.Invoke(this, arguments);
}

// ------------------------------------------------------------------------------------
// HyperlinkButton
// ------------------------------------------------------------------------------------

HyperlinkButton::HyperlinkButton() : URL(LinkSettings::Instance()->DefaultUrl()) {}

bool HyperlinkButton::IsAllowedLink(const std::string& url) {
    auto startsWith = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    if (!startsWith("https://") && !startsWith("market://")) return false;
    // Read as unsigned, bytes from 0x80 up stay above 0x20, so UTF-8 text passes. As signed values
    // they would be negative and be refused along with the control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

void HyperlinkButton::Start() {
    OnPressed.Add({this, &HyperlinkButton::OnOwnPressed});
    _subscribed = true;
}

void HyperlinkButton::OnDestroy() {
    // The button can be destroyed before Start has run; the flag tells whether there is a
    // subscription to remove.
    if (_subscribed) OnPressed.Remove({this, &HyperlinkButton::OnOwnPressed});
    Button::OnDestroy();
}

void HyperlinkButton::OnOwnPressed(Button*, const EventArgs&) {
    // Checked on each press rather than once, because URL is a public field that can change at any
    // time.
    if (!IsAllowedLink(URL)) {
        Engine::Debug::LogWarning("HyperlinkButton: refused to open \"" + URL + "\": only https and market links open");
        return;
    }
    Engine::Application::OpenURL(URL);
}
