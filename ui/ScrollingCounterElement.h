// One digit column of the scrolling counter: three number labels on a moving column that
// rolls by a number of digits and recycles its lowest label above the highest one as it
// goes, until the wanted digit stops in view.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"
#include "ui/CounterNumber.h"
#include "ui/UIDynamicsSettings.h"

// The direction a column rolls; the counter rolls down.
enum class ScrollType { ToUp = 0, ToDown = 1 };

// A slot-machine digit column; the root of the template "Prefabs/Counter/CounterElement".
class ScrollingCounterElement : public Cairn::SceneComponentWrapper {
public:
    static constexpr int NUMBERS_IN_COUNTER_COUNT = 3;
    static constexpr int NUMBERS_IN_ROW = 10;
    static constexpr const char* DEFAULT_COUNTER_VALUE = "X";
    static constexpr const char* NUMBER_TEMPLATE = "Prefabs/Counter/CounterNumber";

    // Stores the digit and the label spacing and makes the three labels one size below, at
    // and one size above the template's position, each showing "X". Called once.
    void Initialize(int number, float numberSize);

    // Rolls `shiftCount` digits onto the target over the entry's duration after its delay,
    // eased by `curve`, then calls `onFinish`. ToDown rolls the digits down into view.
    void ScrollToTarget(const DynamicSequenceObject& sequence, const Engine::AnimationCurve& curve, int shiftCount,
                        std::function<void()> onFinish, ScrollType scrollType);

    int TargetNumber() const { return targetNumber; }
    int CurrentNumber() const { return currentNumber; }
    int CurrentBorderIndex() const { return currentBorderIndex; }
    bool IsRolling() const { return isCheckNumbersOnSwitch; }
    float EndScrollYPosition() const { return endScrollYPosition; }
    const std::vector<Engine::Ref<CounterNumber>>& CounterNumbers() const { return counterNumbers; }

    // Template value: the moving column.
    Engine::Ref<Engine::Transform> numbersRoot;

protected:
    void Update() override;

private:
    // Moves the label next in turn beyond the last one moved and gives it the next digit.
    void SwitchNumber();

    std::vector<Engine::Ref<CounterNumber>> counterNumbers;
    int targetNumber = 0;
    float nextYPositionForSwitch = 0.0f;
    float numberSize = 0.0f;
    int currentNumber = 0;
    int currentBorderIndex = 0;
    bool isCheckNumbersOnSwitch = false;
    int coefficientByY = 1;
    ScrollType currentScrollType = ScrollType::ToDown;
    float endScrollYPosition = 0.0f;
    bool isNeedSwitchNumber = false;
};
