// AOP: the static facade of the join-point bus. Advices are posted through the advice
// operations of the join points (OnAppLaunchJPA and the like), called on the scope objects
// given here; aspects are registered and put into deferred mode through it as well.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/aop/AopInterfaces.h"
#include "framework/aop/AopManager.h"
#include "framework/aop/JoinPointDefinition.h"

namespace Cairn {

// Anchor of the foundation's advice operations (lifecycle, sessions, device geo).
class JoinPointsFoundationAdvicesScope {};
// Anchor of the advertising advice operations.
class JoinPointsAdsAdvicesScope {};
// The general anchor; it carries no operations of its own.
class JoinPointsAdvicesScope {};

// Static entry to the current runtime's bus.
class AOP {
public:
    AOP() = delete;

    static const JoinPointsFoundationAdvicesScope& AdviceFoundation();
    static const JoinPointsAdsAdvicesScope& AdviceAds();
    static const JoinPointsAdvicesScope& Advice();

    // Posts an advice of join point T (its id is T's simple name).
    template <class T>
    static void ProcessAdvice(AdviceArgs args = {}) {
        AopManager::Instance().Advice(JoinPointDefinition<>::GetJoinPointId<T>(), std::move(args));
    }

    static void RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force = false);
    // Registers each in order.
    static void RegisterAspects(const std::vector<std::shared_ptr<IAopAspect>>& aspects, bool force = false);

    static bool IsDeferredMode(const IAopAspect* aspect);
    static void SetDeferredModeState(IAopAspect* aspect, bool state);
    static void RemoveUnprocessedAdvices(const IAopAspect* aspect);
};

} // namespace Cairn
