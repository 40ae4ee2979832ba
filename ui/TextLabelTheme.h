// Gives a text label the colour of the current theme, from its first frame on.
#pragma once

#include "engine/core/Object.h"
#include "ui/UIThemeSwitchable.h"

class TextLabel;

// Recolours `_label` on every theme change and once when it starts.
class TextLabelTheme : public UIThemeSwitchable {
public:
    Engine::Ref<TextLabel> _label;

    void Switch() override;

protected:
    void Start() override { Switch(); }
};
