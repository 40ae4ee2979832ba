/*
 * Stores the number before showing its text, so a missing label skips only the display.
 */
#include "ui/CounterNumber.h"

#include "ui/TextLabel.h"

void CounterNumber::SetCurrentNumber(int value) {
    currentNumber = value;
    SetText(std::to_string(value));
}

void CounterNumber::SetText(const std::string& text) {
    if (TextLabel* text_label = label.Get()) text_label->SetText(text);
}
