// The slot-machine counter: a row of digit columns built from a non-negative number, which
// roll one after another onto its digits with the timings of the UI dynamics settings.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "framework/core/SceneComponentWrapper.h"
#include "ui/ScrollingCounterElement.h"

class UIDynamicsSettings;

// A rolling number display.
class ScrollingCounterRoot : public Cairn::SceneComponentWrapper {
public:
    static constexpr const char* NUMBER_FORMAT = "000";
    static constexpr const char* ELEMENT_TEMPLATE = "Prefabs/Counter/CounterElement";

    // Builds one column per digit of `entryNumber`, at least three (zero-padded on the
    // left), most significant first. A negative number is logged and shown as 0.
    void Initialize(int entryNumber);
    // Rolls every column down onto its digit; `onFinish` (may be empty) runs once, after the
    // last column stopped. Column i takes sequence entry i of the settings; a settings list
    // shorter than the row lends its last entry to the remaining columns, and an empty one
    // rolls them at once with no delay.
    void StartScroll(std::function<void()> onFinish);

    UIDynamicsSettings* CashedUIDynamicsSettings();
    const std::vector<Engine::Ref<ScrollingCounterElement>>& Elements() const { return scrollingCounterElements; }

    // Template value: where the columns are made.
    Engine::Ref<Engine::Transform> elementsRoot;

private:
    std::vector<Engine::Ref<ScrollingCounterElement>> scrollingCounterElements;
    UIDynamicsSettings* cashedUIDynamicsSettings = nullptr;
};
