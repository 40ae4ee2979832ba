// Floating texts: the rising "+N" label that fades in, waits, fades out and removes itself,
// and the hook through which Help::FlyAway makes its texts as text labels.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class TextLabel;

namespace Engine {
class Transform;
} // namespace Engine

namespace Ui {

// Lets Help::FlyAway make its text as a TextLabel. Called once at start-up (and by tests that
// fly texts); calling it again changes nothing.
void RegisterFloatingText();

} // namespace Ui

// A label that shows a count rising over its parent; invisible until shown.
class FloatingText : public Engine::MonoBehaviour {
public:
    static constexpr float RISE = 100.0f;
    static constexpr float RISE_TIME = 1.2f;
    static constexpr float FADE_TIME = 0.6f;
    static constexpr float HOLD_TIME = 1.0f;

    // Editor value: the label it drives.
    Engine::Ref<TextLabel> _label;

    // What resetting the component in the editor does: takes the TextLabel of its object.
    void Reset();

    // Parents the object under `parent` at `localPosition` and shows "+count": it rises 100
    // units in its own space over 1.2 s while it fades in over 0.6 s (both eased
    // exponential-out), stays 1 s, fades out over 0.6 s and destroys its object. Nothing is
    // shown without a label.
    void Show(int count, Engine::Transform* parent, const Engine::Vector3& localPosition);

protected:
    // The label starts fully transparent.
    void Awake() override;
};
