// A horizontal slider knob: the player drags the knob along a fixed track and the knob's
// place gives a value from 0 to 1. Listeners hear the value when a drag has changed it by
// at least a hundredth. The component sits on the knob object and moves it.
#pragma once

#include "engine/core/Event.h"
#include "engine/gestures/TransformGesture.h"
#include "engine/scene/Component.h"
#include "framework/time/FloatHandler.h"

// The knob component. Its drag comes from a transform gesture (`_gesture`, the template's,
// else the one on its own object when it starts).
class Slider : public Engine::MonoBehaviour {
public:
    // The knob's local x at value 0 and at value 1, and the track length between them.
    static constexpr float START_POS = -330.0f;
    static constexpr float END_POS = 330.0f;
    static constexpr float LENGTH = 660.0f;
    // The knob's local z, wherever it stands.
    static constexpr float KNOB_Z = -0.2f;
    // The smallest change of value a drag reports.
    static constexpr float REPORT_STEP = 0.01f;

    // The transform gesture of the knob (template value).
    Engine::Ref<Engine::TransformGesture> _gesture;

    float Value() const { return _value; }
    // Stores the value clamped to 0..1 and places the knob; raises no event.
    void SetValue(float value);

    // Raised with the new value when a drag has moved it by REPORT_STEP or more.
    Engine::Event<float>& ValueChanged() { return _valueChanged; }

    // Places the knob for the stored value: (START_POS + LENGTH * value, 0, KNOB_Z).
    void UpdateView();
    // Reads the value from the knob's local x; when it differs from the stored one by
    // REPORT_STEP or more, stores it and raises ValueChanged.
    void UpdateValue();

    // Takes the transform gesture of the knob's own object (what the editor's reset does).
    void Reset();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // One step of the drag: the knob moves by the step's x, kept on the track.
    void Gesture_Transformed(Engine::Gesture* gesture);

    float _value = 0.0f;
    Engine::Event<float> _valueChanged;
    // The gesture the handler was added to, so it is removed from that one.
    Engine::Ref<Engine::TransformGesture> _subscribed;
};
