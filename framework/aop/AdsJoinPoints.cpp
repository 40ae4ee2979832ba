// Delivery and posting of the advertising join points.
#include "framework/aop/AdsJoinPoints.h"

#include <any>

namespace Cairn {

// Boxes an AdsKind into a one-entry argument list when posting and unboxes entry 0 when
// delivering. Both sides must agree on position and exact type: any_cast does not convert, so a
// boxed int would throw std::bad_any_cast.
void OnAdsClickJPD::invokeListener(IOnAdsClickJP& aspect, const AdviceArgs& args) const {
    aspect.OnAdsClick(std::any_cast<AdsKind>(args.at(0)));
}

void OnAdsShowJPD::invokeListener(IOnAdsShowJP& aspect, const AdviceArgs& args) const {
    aspect.OnAdsShow(std::any_cast<AdsKind>(args.at(0)));
}

void OnAdsClickJPA::OnAdsClick(const JoinPointsAdsAdvicesScope&, AdsKind adsKind) {
    AOP::ProcessAdvice<IOnAdsClickJP>(AdviceArgs{std::any(adsKind)});
}

void OnAdsShowJPA::OnAdsShow(const JoinPointsAdsAdvicesScope&, AdsKind adsKind) {
    AOP::ProcessAdvice<IOnAdsShowJP>(AdviceArgs{std::any(adsKind)});
}

} // namespace Cairn
