/*
 * Turns the knob's local x into a value and back. A drag moves the knob first and UpdateValue then
 * reads the value from its position, while SetValue starts from the value and places the knob.
 */
#include "ui/Slider.h"

#include <cmath>

#include "common/extensions/NumericExtensions.h"
#include "engine/scene/Transform.h"

void Slider::SetValue(float value) {
    _value = NumericExtensions::Clamp(value, 0.0f, 1.0f);
    UpdateView();
}

void Slider::UpdateView() { GetTransform()->SetLocalPosition(Engine::Vector3(START_POS + LENGTH * _value, 0.0f, KNOB_Z)); }

void Slider::UpdateValue() {
    // The inverse of UpdateView: x = 165 gives (165 + 330) / 660 = 0.75. Small moves add up, since
    // the stored value stays put until the step is reached.
    const float v = (GetTransform()->LocalPosition().x - START_POS) / LENGTH;
    // Small moves neither store nor report, so reports come in steps of at least 0.01.
    if (std::fabs(v - _value) < REPORT_STEP) return;
    _value = v;
    _valueChanged.Invoke(v);
}

void Slider::Reset() { _gesture = GetComponent<Engine::TransformGesture>(); }

void Slider::Start() {
    if (!_gesture) Reset();
    if (Engine::TransformGesture* gesture = _gesture.Get()) {
        gesture->Transformed.Add({this, &Slider::Gesture_Transformed});
        _subscribed = gesture;
    }
}

void Slider::OnDestroy() {
    if (Engine::TransformGesture* gesture = _subscribed.Get()) gesture->Transformed.Remove({this, &Slider::Gesture_Transformed});
}

void Slider::Gesture_Transformed(Engine::Gesture*) {
    Engine::TransformGesture* gesture = _subscribed.Get();
    if (!gesture) return;
    Engine::Transform* knob = GetTransform();
    Engine::Vector3 position = knob->LocalPosition();
    // UpdateValue does not clamp, so this keeps a dragged value within 0..1.
    position.x = NumericExtensions::Clamp(position.x + gesture->DeltaPosition().x, START_POS, END_POS);
    knob->SetLocalPosition(position);
    UpdateValue();
}
