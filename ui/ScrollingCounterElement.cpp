/*
 * Builds a column of three digit labels and rolls it by tweening the column's local y while Update
 * recycles the labels. Initialize has to come first, because ScrollToTarget refuses to roll
 * without exactly three labels and a set numbersRoot. The tween sequence raises and clears
 * isCheckNumbersOnSwitch; only in between does Update compare the column with
 * nextYPositionForSwitch and call SwitchNumber. Movement and digits are tied together by that
 * threshold alone, which ScrollToTarget sets and SwitchNumber advances.
 */
#include "ui/ScrollingCounterElement.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "animation/actions/PositionActions.h"
#include "animation/eases/EaseCurve.h"
#include "animation/targets/TransformTargetExtension.h"
#include "animation/tweens/Delay.h"
#include "animation/tweens/Invoke.h"
#include "animation/tweens/Sequence.h"
#include "common/helpers/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

void ScrollingCounterElement::Initialize(int number, float size) {
    targetNumber = number;
    numberSize = size;
    const Engine::Template* source = Engine::Template::Find(NUMBER_TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("ScrollingCounterElement: no template ") + NUMBER_TEMPLATE);
        return;
    }
    Engine::Transform* column = numbersRoot ? numbersRoot.Get() : GetTransform();
    // Index 0 becomes the lowest label and index 2 the highest; ScrollToTarget and SwitchNumber
    // pick labels by this order.
    for (int i = -1; i <= 1; ++i) {
        Engine::GameObject* object = Engine::GameObject::Instantiate(source, column, false);
        CounterNumber* counterNumber = object ? object->GetComponent<CounterNumber>() : nullptr;
        // A skipped label leaves the list short of three, so a later ScrollToTarget reports the
        // error instead of rolling.
        if (!counterNumber) continue;
        counterNumbers.emplace_back(counterNumber);
        Engine::Transform* t = object->GetTransform();
        Engine::Vector3 local = t->LocalPosition();
        local.y += static_cast<float>(i) * numberSize;
        t->SetLocalPosition(local);
        counterNumber->SetText(DEFAULT_COUNTER_VALUE);
    }
}

void ScrollingCounterElement::ScrollToTarget(const DynamicSequenceObject& sequence, const Engine::AnimationCurve& curve,
                                             int shiftCount, std::function<void()> onFinish, ScrollType scrollType) {
    Engine::Transform* column = numbersRoot.Get();
    if (!column || counterNumbers.size() != NUMBERS_IN_COUNTER_COUNT) {
        CustomDebug::LogError("ScrollingCounterElement: the column is not initialised");
        // Completion is reported on failure too, so that ScrollingCounterRoot's count of finished
        // columns can still reach its total.
        if (onFinish) onFinish();
        return;
    }
    currentScrollType = scrollType;
    const bool down = scrollType == ScrollType::ToDown;
    coefficientByY = down ? -1 : 1;
    currentBorderIndex = down ? 0 : 2;
    // Works back from the target to the digit the roll counts on from. Target 3 with 25 shifts
    // gives 3 - 5 + 10 = 8; the label brought in first shows 9, and after 25 steps the middle one
    // shows (8 + 25) % 10 = 3. Adding the row length keeps the difference positive before the
    // remainder.
    currentNumber = std::abs(targetNumber - (shiftCount % NUMBERS_IN_ROW) + NUMBERS_IN_ROW) % NUMBERS_IN_ROW;
    // The label the roll brings in first: the upper one rolling down, the lower one rolling up.
    if (CounterNumber* first = counterNumbers[down ? 2 : 0].Get()) first->SetCurrentNumber((currentNumber + 1) % NUMBERS_IN_ROW);
    // The end is an absolute local y, while the first threshold is measured from where the column
    // stands. For a column at y 0, size 100 and 25 shifts down, the end is -2500 and the first
    // threshold -50, half a label into the roll.
    endScrollYPosition = static_cast<float>(coefficientByY * shiftCount) * numberSize;
    nextYPositionForSwitch = column->LocalPosition().y + static_cast<float>(coefficientByY) * numberSize * 0.5f;

    Engine::Ref<ScrollingCounterElement> self(this);
    const Engine::Vector3 start = column->LocalPosition();
    auto move = std::make_shared<Tween::PositionTo>(Engine::Vector3(start.x, endScrollYPosition, start.z), sequence.duration,
                                                    Engine::Space::Self, Tween::Axes::All);
    auto eased = std::make_shared<Tween::EaseCurve>(std::make_shared<Engine::AnimationCurve>(curve), std::move(move));
    auto begin = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->isCheckNumbersOnSwitch = true;
    });
    auto end = std::make_shared<Tween::InvokeAction<>>([self] {
        if (self) self->isCheckNumbersOnSwitch = false;
    });
    // This step follows the one that clears the flag, so IsRolling is already false when onFinish
    // runs.
    auto finish = std::make_shared<Tween::InvokeAction<>>([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
    });
    Tween::TransformTargetExtension::RunTween(
        column, std::make_shared<Tween::Sequence>(std::make_shared<Tween::Delay>(sequence.delay), begin, eased, end, finish));
}

// A switch needs the column to be past the threshold but not yet at the end. In the example of 25
// shifts at size 100, the 25th switch moves the threshold from -2450 to -2550, beyond the end at
// -2500, so no position can meet both conditions and switching stops by itself.
void ScrollingCounterElement::Update() {
    if (!isCheckNumbersOnSwitch) return;
    Engine::Transform* column = numbersRoot.Get();
    if (!column) return;
    const float y = column->LocalPosition().y;
    // Rolling down the column falls from above its end; rolling up it rises from below it.
    if (coefficientByY < 0) isNeedSwitchNumber = y > endScrollYPosition && y < nextYPositionForSwitch;
    else isNeedSwitchNumber = y < endScrollYPosition && y > nextYPositionForSwitch;
    if (isNeedSwitchNumber) SwitchNumber();
}

void ScrollingCounterElement::SwitchNumber() {
    const int count = NUMBERS_IN_COUNTER_COUNT;
    const bool down = coefficientByY < 0;
    // The border index runs on without wrapping and goes below 0 when rolling up. C++ remainders
    // keep the sign, so -1 % 3 is -1, and adding the count before the second remainder gives index
    // 2.
    const int index = ((currentBorderIndex % count) + count) % count;
    // The label moved last: the one just before in turn (at the first step the upper one
    // rolling down, the lower one rolling up).
    const int previous = ((currentBorderIndex + (down ? count - 1 : 1)) % count + count) % count;
    CounterNumber* moving = counterNumbers[static_cast<std::size_t>(index)].Get();
    CounterNumber* last = counterNumbers[static_cast<std::size_t>(previous)].Get();
    if (moving && last) {
        Engine::Transform* t = moving->GetTransform();
        Engine::Vector3 local = t->LocalPosition();
        // Heights are local to the column, so its own movement doesn't matter here. Rolling down
        // at size 100 with labels at -100, 0 and 100, the lowest goes to 100 + 100 = 200.
        local.y = last->GetTransform()->LocalPosition().y - static_cast<float>(coefficientByY) * numberSize;
        t->SetLocalPosition(local);
        moving->SetCurrentNumber((last->CurrentNumber() + 1) % NUMBERS_IN_ROW);
    }
    nextYPositionForSwitch += static_cast<float>(coefficientByY) * numberSize;
    currentBorderIndex += down ? 1 : -1;
}
