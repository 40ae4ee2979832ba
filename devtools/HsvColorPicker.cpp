/*
 * Keeps a colour both as RGB and as hue, saturation and value, and edits it one channel at a time.
 * Draw turns button clicks into Step calls; Step works on the stored channels, rebuilds the RGB
 * colour from them and raises the change event. Because the channels are not read back from RGB, a
 * hue survives stepping the saturation down to 0 and up again.
 */
#include "devtools/HsvColorPicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "devtools/CustomGUI.h"

namespace DevMenu {

namespace {

const char* const CHANNEL_NAMES[HsvColorPicker::ROWS] = {"H", "S", "V"};
const Engine::Color TEXT_COLOR(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

void HsvColorPicker::SetCurrentColor(const Engine::Color& color) {
    _color = color;
    Engine::Color::RGBToHSV(color, _h, _s, _v);
}

void HsvColorPicker::Step(Channel channel, int steps) {
    const float delta = STEP * static_cast<float>(steps);
    float h = _h, s = _s, v = _v;
    switch (channel) {
    case Channel::Hue:
        // fmod keeps the sign: one step down from hue 0 gives -0.1, which the next line turns into
        // 0.9.
        h = std::fmod(h + delta, 1.0f);
        if (h < 0.0f) h += 1.0f;
        // Whole steps land on tenths exactly, whatever the float sum left.
        h = std::round(h * 1000.0f) / 1000.0f;
        // A sum just below 1 can round up to 1, which is the same hue as 0.
        if (h >= 1.0f) h = 0.0f;
        break;
    case Channel::Saturation: s = std::clamp(std::round((s + delta) * 1000.0f) / 1000.0f, 0.0f, 1.0f); break;
    case Channel::Value: v = std::clamp(std::round((v + delta) * 1000.0f) / 1000.0f, 0.0f, 1.0f); break;
    }
    // A step against a limit, such as saturation 1 plus 0.1 clamped back to 1, ends here without
    // an event.
    if (h == _h && s == _s && v == _v) return;
    _h = h;
    _s = s;
    _v = v;
    Engine::Color next = Engine::Color::HSVToRGB(h, s, v, false);
    // The three channels carry no alpha, so it is taken over from the old colour.
    next.a = _color.a;
    _color = next;
    // Raised last, so a listener that reads the picker already finds the new state.
    OnValueChanged.Invoke(_color);
}

void HsvColorPicker::Draw(const Engine::Rect& rect) {
    const float rowHeight = rect.height / ROWS;
    const float swatch = std::min(rect.height, rect.width * 0.3f);
    CustomGUI::Box(Engine::Rect(rect.x, rect.y, swatch, rect.height), Engine::Color(_color.r, _color.g, _color.b, 1.0f));
    const float left = rect.x + swatch + rowHeight * 0.2f;
    const float buttonWidth = rowHeight * 1.2f;
    // Copied before the buttons run, so a click shows in the figures on the next pass. The order
    // must match CHANNEL_NAMES and the Channel values, since the row index selects all three.
    const float values[ROWS] = {_h, _s, _v};
    const int fontSize = static_cast<int>(rowHeight * 0.6f);
    for (int row = 0; row < ROWS; ++row) {
        const float y = rect.y + rowHeight * static_cast<float>(row);
        const float height = rowHeight * 0.9f;
        const float right = rect.x + rect.width - buttonWidth;
        if (CustomGUI::Button(Engine::Rect(left, y, buttonWidth, height), "-")) Step(static_cast<Channel>(row), -1);
        const int percent = static_cast<int>(std::lround(values[row] * 100.0f));
        CustomGUI::Label(Engine::Rect(left + buttonWidth * 1.3f, y, right - left - buttonWidth * 1.3f, height),
                         std::string(CHANNEL_NAMES[row]) + " " + std::to_string(percent), TEXT_COLOR, fontSize);
        if (CustomGUI::Button(Engine::Rect(right, y, buttonWidth, height), "+")) Step(static_cast<Channel>(row), 1);
    }
}

} // namespace DevMenu
