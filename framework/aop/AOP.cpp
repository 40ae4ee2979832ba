// The facade of the current runtime's join-point bus.
#include "framework/aop/AOP.h"

namespace Cairn {

// Forwards registration and deferred-mode calls to AopManager::Instance(), which is fetched anew
// on every call, so no bus is remembered here. The three scope getters return function-local
// statics of empty types; they hold no state and just give the advice operations something to be
// called on.
const JoinPointsFoundationAdvicesScope& AOP::AdviceFoundation() {
    static const JoinPointsFoundationAdvicesScope scope;
    return scope;
}

const JoinPointsAdsAdvicesScope& AOP::AdviceAds() {
    static const JoinPointsAdsAdvicesScope scope;
    return scope;
}

const JoinPointsAdvicesScope& AOP::Advice() {
    static const JoinPointsAdvicesScope scope;
    return scope;
}

void AOP::RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force) {
    AopManager::Instance().RegisterAspect(std::move(aspect), force);
}

void AOP::RegisterAspects(const std::vector<std::shared_ptr<IAopAspect>>& aspects, bool force) {
    // A null or duplicate entry is logged by the manager, and the loop goes on with the next.
    for (const auto& aspect : aspects) AopManager::Instance().RegisterAspect(aspect, force);
}

bool AOP::IsDeferredMode(const IAopAspect* aspect) { return AopManager::Instance().IsDeferredMode(aspect); }

void AOP::SetDeferredModeState(IAopAspect* aspect, bool state) {
    AopManager::Instance().SetDeferredModeState(aspect, state);
}

void AOP::RemoveUnprocessedAdvices(const IAopAspect* aspect) {
    AopManager::Instance().RemoveUnprocessedAdvices(aspect);
}

} // namespace Cairn
