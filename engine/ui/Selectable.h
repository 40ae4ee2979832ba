// The base of interactive UI controls (buttons, toggles, sliders): for now only the graphic
// the control tints and animates, which the tween extensions of selectables use.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"

namespace Engine {

// An interactive UI control with the graphic that shows its state.
class Selectable : public MonoBehaviour {
public:
    Selectable() = default;

    // The graphic the control shows its state on; null when unset or destroyed.
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic.Reset(graphic); }

private:
    Ref<Graphic> _targetGraphic;
};

} // namespace Engine
