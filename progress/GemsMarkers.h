// Marker components of the gems widgets: scenes find the gems button, the gems label and the
// gallery's gems panel by them.
#pragma once

#include "engine/scene/Component.h"
#include "ui/ScaleButton.h"

namespace Korrimond {

// The button that pays with gems.
class GemsButton : public ScaleButton {};

// The label that shows a gems count.
class GemsLabel : public Engine::MonoBehaviour {};

// The gallery's gems panel.
class GemsPanel : public Engine::MonoBehaviour {};

} // namespace Korrimond
