/*
 * Feeds the wrapped tween with values read from a curve, given directly or looked up by tag.
 */
#include "animation/eases/EaseCurve.h"

#include "animation/tweens/TweenCurvesCollection.h"
#include "animation/tweens/TweenExceptions.h"
#include "engine/core/Format.h"

namespace Tween {

namespace {
std::shared_ptr<Engine::AnimationCurve> CurveOfTag(const std::string& curveTag) {
    TweenCurvesCollection* collection = TweenCurvesCollection::Instance();
    // A missing collection and an unknown tag both end as a null item, and so in the same
    // exception.
    std::shared_ptr<TweenCurvesCollectionItem> item = collection ? collection->FindItem(curveTag) : nullptr;
    if (!item) throw MissingMemberException(Engine::Format("There is no tween curve with tag '{0}'", curveTag));
    return item->Curve();
}
} // namespace

EaseCurve::EaseCurve(std::shared_ptr<Engine::AnimationCurve> curve, std::shared_ptr<TweenInterval> tween)
    : TweenEase(std::move(tween)), _curve(std::move(curve)) {
    // The member is tested, not the parameter, which is already empty after the move.
    if (!_curve) throw ArgumentNullException("curve");
}

EaseCurve::EaseCurve(const std::string& curveTag, std::shared_ptr<TweenInterval> tween)
    : TweenEase(std::move(tween)), _curve(CurveOfTag(curveTag)) {}

void EaseCurve::Update(float f) { _tween->Update(_curve->Evaluate(f)); }

} // namespace Tween
