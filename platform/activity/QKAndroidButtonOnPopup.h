// One button of a native popup: its text, what pressing it runs, and its role, which picks
// the button's place in the popup.
#pragma once

#include <functional>
#include <string>

// A value record describing one popup button.
struct QKAndroidButtonOnPopup {
    // The button's role; the numbers are the plugin set's slots.
    enum class ButtonIndex { Positive = 0, Negative = 1, Neutral = 2 };

    // The number of roles, and so of button slots a popup has.
    static constexpr int BUTTON_SLOTS = 3;

    // The button text.
    std::string label;
    // Run once each time the button is pressed; may be empty.
    std::function<void()> clickCallback;
    ButtonIndex index = ButtonIndex::Positive;
};
