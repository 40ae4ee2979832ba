// The target component that GraphicTargetExtension puts on an object: a tween target whose
// colour is the colour of the UI graphic (image, raw image, any canvas element) on its object.
#pragma once

#include "animation/targets/ColorSourceTarget.h"

namespace Tween {

// Tweens the colour of the UI graphic on its object; transform and visibility as the base.
// Target() is the graphic (null when the object has none); Color() and SetColor() throw
// Engine::NullReferenceException without one.
class GraphicTarget : public ColorSourceTarget<Engine::Graphic> {
public:
    GraphicTarget() : ColorSourceTarget("GraphicTarget", "Graphic") {}
};

} // namespace Tween
