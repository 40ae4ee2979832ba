#include "ui/WidgetTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "ui/CounterNumber.h"
#include "ui/ScrollingCounterElement.h"
#include "ui/ScrollingCounterRoot.h"
#include "ui/TextLabel.h"

namespace Ui {

namespace {

// The text size of a counter digit, close to the column's default spacing of 180.
constexpr int COUNTER_FONT_SIZE = 150;

void BuildCounterNumber(Engine::GameObject& root) {
    auto* label = root.AddComponent<TextLabel>();
    label->SetFontSize(COUNTER_FONT_SIZE);
    label->SetHorizontal(TextLabel::HorizontalAlignment::Center);
    label->SetVertical(TextLabel::VerticalAlignment::Center);
    auto* number = root.AddComponent<CounterNumber>();
    number->label = label;
}

void BuildCounterElement(Engine::GameObject& root) {
    Engine::GameObject* column = Engine::GameObject::Create("Numbers");
    column->GetTransform()->SetParent(root.GetTransform(), false);
    root.AddComponent<ScrollingCounterElement>()->numbersRoot = column->GetTransform();
}

} // namespace

void RegisterWidgetTemplates() {
    Engine::Template::Register(ScrollingCounterElement::NUMBER_TEMPLATE, BuildCounterNumber);
    Engine::Template::Register(ScrollingCounterRoot::ELEMENT_TEMPLATE, BuildCounterElement);
}

} // namespace Ui
