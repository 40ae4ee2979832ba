// The base of the UI toolkit's interactive controls (buttons, toggles, sliders): for now only
// the graphic the control tints and animates, which the tween extensions of selectables use.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

// An interactive UI control with the graphic that shows its state.
class Selectable : public Engine::MonoBehaviour {
public:
    Selectable() = default;

    // The graphic the control shows its state on; null when unset or destroyed.
    Engine::Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Engine::Graphic* graphic) { _targetGraphic.Reset(graphic); }

private:
    Engine::Ref<Engine::Graphic> _targetGraphic;
};
