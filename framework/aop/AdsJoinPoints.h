// The advertising join points: an ad was clicked or shown, with the kind of ad. Each has
// its interface (...JP), its definition (...JPD) and its advice operation (...JPA).
#pragma once

#include "framework/aop/AOP.h"
#include "framework/aop/AopInterfaces.h"
#include "framework/aop/JoinPointDefinition.h"

namespace Cairn {

// The kind of an advertisement.
enum class AdsKind {
    Undefined = 0,
    Interstitial = 1,
    RewardedVideo = 2,
    Banner = 3,
};

// An ad was clicked.
class IOnAdsClickJP : public virtual IAopJoinPoint {
public:
    virtual void OnAdsClick(AdsKind adsKind) = 0;
};

// An ad was shown.
class IOnAdsShowJP : public virtual IAopJoinPoint {
public:
    virtual void OnAdsShow(AdsKind adsKind) = 0;
};

// Delivers IOnAdsClickJP; argument adsKind (AdsKind).
class OnAdsClickJPD : public JoinPointDefinition<IOnAdsClickJP> {
protected:
    void invokeListener(IOnAdsClickJP& aspect, const AdviceArgs& args) const override;
};

// Delivers IOnAdsShowJP; argument adsKind (AdsKind).
class OnAdsShowJPD : public JoinPointDefinition<IOnAdsShowJP> {
protected:
    void invokeListener(IOnAdsShowJP& aspect, const AdviceArgs& args) const override;
};

// Advice operations, called on AOP::AdviceAds().
namespace OnAdsClickJPA {
void OnAdsClick(const JoinPointsAdsAdvicesScope& scope, AdsKind adsKind);
}
namespace OnAdsShowJPA {
void OnAdsShow(const JoinPointsAdsAdvicesScope& scope, AdsKind adsKind);
}

} // namespace Cairn
