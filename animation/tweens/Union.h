// A tween that plays finite-time tweens side by side, all started together; shorter ones
// run at their own speed and then hold their end while the longest finishes.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "animation/tweens/TweenFiniteTime.h"

namespace Tween {

// Children in parallel; its duration is the longest child's (0 for none).
class Union : public TweenInterval {
public:
    // Throws ArgumentNullException for a null child.
    explicit Union(std::vector<std::shared_ptr<TweenFiniteTime>> tweens);

    template <class... Tweens>
        requires(std::is_convertible_v<Tweens, std::shared_ptr<TweenFiniteTime>> && ...)
    explicit Union(Tweens&&... tweens)
        : Union(std::vector<std::shared_ptr<TweenFiniteTime>>{std::forward<Tweens>(tweens)...}) {}

    void Start(ITarget* target) override;
    void Stop() override;
    // Each child gets `f` scaled by its share of the longest duration, at most 1; a child
    // lasting 0 gets 1. Stops handing out progress once a child's callback stopped the union.
    void Update(float f) override;

private:
    std::vector<std::shared_ptr<TweenFiniteTime>> _tweens;
    std::vector<float> _durations;
};

} // namespace Tween
