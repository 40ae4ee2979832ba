// The platform's own modal dialog and toasts, drawn by the engine over everything the game
// draws while the loop keeps running: what a phone's system alert dialog and toast are,
// for the desktop, where the engine is the system.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Rect.h"

namespace Engine {

// A dialog button by role; the numbers are the platform's button indices.
enum class PopupButton { Positive = 0, Negative = 1, Neutral = 2 };

// How a dialog was closed: by one of its buttons, or cancelled (back key or a click outside
// the panel, when it is cancelable).
enum class PopupResult { Positive = 0, Negative = 1, Neutral = 2, Cancelled = 3 };

// What one dialog shows and whom it answers.
struct PopupSpec {
    std::string title;
    std::string message;
    // The label of each role's button, by PopupButton; a role without a label has no button.
    std::array<std::optional<std::string>, 3> labels;
    // Whether the back key and clicks outside the panel close it without a button.
    bool cancelable = true;
    // Whether the Positive label is bold.
    bool boldAccept = false;
    // Called once, when the dialog closes, with how it closed; may show another dialog.
    std::function<void(PopupResult)> onClosed;

    std::optional<std::string>& Label(PopupButton role) { return labels[static_cast<int>(role)]; }
    const std::optional<std::string>& Label(PopupButton role) const { return labels[static_cast<int>(role)]; }
};

// Static facade of the dialogs and toasts of the current runtime. Everything runs on the main
// thread; with the null drawing device it all works the same, unseen.
//
// One dialog shows at a time; a dialog shown while another is open waits in a queue and
// shows when those before it have closed (first shown, first answered). While a dialog is
// open it holds the input (Input::SetCaptured): the game sees no touch, mouse button or key
// that starts then. A button answers when a touch (or the mouse) that went down on it is
// released on it. Buttons sit in the platform's order along the bottom of the panel:
// Neutral on the left, then Negative, then Positive on the right.
class SystemPopup {
public:
    // Queues the dialog and shows it when it is first in line. Its answer comes on a later
    // frame, never within this call. Without a running runtime the dialog is dropped with a
    // warning and never answers.
    static void Show(PopupSpec spec);
    // Whether a dialog is open, and how many wait behind it.
    static bool IsShowing();
    static int WaitingCount();
    // The open dialog's spec, or null.
    static const PopupSpec* Current();

    // A short text near the bottom of the screen for two seconds of real time, over the game
    // and any dialog, taking no input. A new toast replaces the one showing.
    static void ShowToast(std::string text);
    static constexpr float TOAST_SECONDS = 2.0f;
    // The toast's text while one shows.
    static std::optional<std::string> ToastText();

    // Where the open dialog's panel and buttons are on the screen (pixels, origin at the
    // bottom left), as laid out for the current screen size; none without a dialog or button.
    static std::optional<Rect> PanelRect();
    static std::optional<Rect> ButtonRect(PopupButton role);
};

} // namespace Engine
