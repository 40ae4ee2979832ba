// The ease decorator that reshapes progress with an editor curve. The curve may leave 0..1
// anywhere (the inner action overshoots) and need not end at 1 (a curve ending at 0 brings
// the tween back to its start).
#pragma once

#include <memory>
#include <string>

#include "animation/eases/TweenEase.h"
#include "engine/math/AnimationCurve.h"

namespace Tween {

// Inner Update with the curve's value at the progress.
class EaseCurve : public TweenEase {
public:
    // Throws ArgumentNullException naming "curve" for a null curve.
    EaseCurve(std::shared_ptr<Engine::AnimationCurve> curve, std::shared_ptr<TweenInterval> tween);
    // Uses (and shares) the curve of that tag in the curve collection. Throws
    // MissingMemberException "There is no tween curve with tag '<tag>'" when there is none.
    EaseCurve(const std::string& curveTag, std::shared_ptr<TweenInterval> tween);

    void Update(float f) override;

private:
    friend class TweenManager;

    std::shared_ptr<Engine::AnimationCurve> _curve;
};

} // namespace Tween
