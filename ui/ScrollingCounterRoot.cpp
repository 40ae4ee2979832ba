/*
 * Turns a number into a row of ScrollingCounterElement columns and rolls them together, reporting
 * once when all have finished. Initialize fills the list that StartScroll walks, so it has to run
 * first; on an empty list StartScroll reports completion immediately. Spacing, timings, curve and
 * shift count come from the cached settings object.
 */
#include "ui/ScrollingCounterRoot.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "common/helpers/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "ui/UIDynamicsSettings.h"

UIDynamicsSettings* ScrollingCounterRoot::CashedUIDynamicsSettings() {
    if (!cashedUIDynamicsSettings) cashedUIDynamicsSettings = UIDynamicsSettings::Instance();
    return cashedUIDynamicsSettings;
}

// Columns are added to the list without clearing it, and the final reversal covers the whole list,
// so the method expects to start with an empty one.
void ScrollingCounterRoot::Initialize(int entryNumber) {
    if (entryNumber < 0) {
        CustomDebug::LogError("ScrollingCounterRoot: cannot show the negative number " + std::to_string(entryNumber));
        entryNumber = 0;
    }
    char digits[16];
    // Three is a minimum width: 7 becomes "007" and 1234 stays "1234". The longest int has ten
    // digits, which fits the buffer with its terminator.
    std::snprintf(digits, sizeof digits, "%03d", entryNumber);
    const Engine::Template* source = Engine::Template::Find(ELEMENT_TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("ScrollingCounterRoot: no template ") + ELEMENT_TEMPLATE);
        return;
    }
    Engine::Transform* parent = elementsRoot ? elementsRoot.Get() : GetTransform();
    const float numberSize = CashedUIDynamicsSettings()->OfflineRewardNumberSize();
    const std::string text(digits);
    // Least significant first, then reversed so that index 0 is the most significant digit.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        Engine::GameObject* object = Engine::GameObject::Instantiate(source, parent, false);
        ScrollingCounterElement* element = object ? object->GetComponent<ScrollingCounterElement>() : nullptr;
        if (!element) continue;
        element->Initialize(*it - '0', numberSize);
        scrollingCounterElements.emplace_back(element);
    }
    std::reverse(scrollingCounterElements.begin(), scrollingCounterElements.end());
}

void ScrollingCounterRoot::StartScroll(std::function<void()> onFinish) {
    UIDynamicsSettings* settings = CashedUIDynamicsSettings();
    const auto& sequences = settings->OfflineRewardDynamicSequenceObjects();
    const int total = static_cast<int>(scrollingCounterElements.size());
    // The counter and the callback are shared because the columns finish after this method has
    // returned, and each column holds its own copy of the lambda.
    auto finished = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onFinish));
    for (std::size_t i = 0; i < scrollingCounterElements.size(); ++i) {
        ScrollingCounterElement* element = scrollingCounterElements[i].Get();
        // Fewer entries than columns: the last entry serves the rest; none at all rolls at once.
        const DynamicSequenceObject sequence =
            sequences.empty() ? DynamicSequenceObject{} : sequences[std::min(i, sequences.size() - 1)];
        auto columnDone = [finished, done, total] {
            if (++*finished == total && *done) (*done)();
        };
        if (!element) {
            // An empty reference counts as finished; otherwise the total would not be reached and
            // onFinish would not run.
            columnDone();
            continue;
        }
        element->ScrollToTarget(sequence, settings->OfflineRewardCounterCurve(), settings->OfflineRewardShiftNumbersCount(),
                                columnDone, ScrollType::ToDown);
    }
    if (total == 0 && *done) (*done)();
}
