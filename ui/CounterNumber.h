// One number label in a digit column of the scrolling counter.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/core/SceneComponentWrapper.h"

class TextLabel;

// A label that shows one digit of a rolling column (or the placeholder text before the roll).
class CounterNumber : public Cairn::SceneComponentWrapper {
public:
    int CurrentNumber() const { return currentNumber; }
    // Stores the number and shows its decimal digits.
    void SetCurrentNumber(int value);
    // Shows `text` as it stands; the stored number is unchanged.
    void SetText(const std::string& text);

    // Template value: the label that shows the number.
    Engine::Ref<TextLabel> label;

private:
    int currentNumber = 0;
};
