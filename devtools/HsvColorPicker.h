// A small colour picker for the developer menu: a swatch of the current colour and a row per
// hue, saturation and value with a step down and a step up, drawn on the development overlay.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace DevMenu {

class HsvColorPicker {
public:
    // One step of a button: a tenth of the hue circle, saturation or value.
    static constexpr float STEP = 0.1f;
    static constexpr int ROWS = 3;
    enum class Channel { Hue = 0, Saturation = 1, Value = 2 };

    // The colour shown; the alpha is kept as given.
    const Engine::Color& CurrentColor() const { return _color; }
    // Shows `color` without raising OnValueChanged.
    void SetCurrentColor(const Engine::Color& color);
    float Hue() const { return _h; }
    float Saturation() const { return _s; }
    float Value() const { return _v; }

    // Moves one channel by `steps` steps: the hue goes round, saturation and value stop at 0
    // and 1. Raises OnValueChanged with the new colour when it changed.
    void Step(Channel channel, int steps);

    // One pass of the picker inside `rect` (screen pixels, y down).
    void Draw(const Engine::Rect& rect);

    Engine::Event<const Engine::Color&> OnValueChanged;

private:
    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _h = 0.0f;
    float _s = 0.0f;
    float _v = 1.0f;
};

} // namespace DevMenu
