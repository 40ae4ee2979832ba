// AopManager: the join-point bus. Advices posted before initialisation wait in a start-up
// queue; afterwards each is handed at once to every registered aspect, in registration
// order, or queued for aspects in deferred mode. Problems are logged as "AOP Error!".
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/aop/AopInterfaces.h"
#include "framework/aop/DeferredAspectsStorage.h"

namespace Cairn {

using JoinPointDefinitionList = std::vector<std::shared_ptr<IAopJoinPointDefinition>>;
using AopAspectList = std::vector<std::shared_ptr<IAopAspect>>;

// The bus. Main thread only; nothing is locked.
class AopManager {
public:
    // The current runtime's bus; made on first use, destroyed with the runtime.
    static AopManager& Instance();

    // A bus of its own over the current runtime's deferred records.
    AopManager();
    // A bus keeping its deferred records in `deferredAspects`, which must outlive it.
    explicit AopManager(DeferredAspectsStorage& deferredAspects);
    AopManager(const AopManager&) = delete;
    AopManager& operator=(const AopManager&) = delete;

    // Registers the ordinary then the locked definitions (the first definition of an id
    // wins; null ones are skipped), registers the aspects, delivers the start-up queue in
    // order (advices posted while it drains are delivered too), then marks the bus
    // initialised. A second call is logged and changes nothing.
    void Initialize(const JoinPointDefinitionList& joinPoints, const JoinPointDefinitionList& lockedJoinPoints,
                    const AopAspectList& aspects = {});

    // Before initialisation: queued. After: delivered at once; an unknown id is logged.
    // An error thrown by an aspect ends the delivery and reaches the caller.
    void Advice(const std::string& joinPointId, AdviceArgs args);

    // Adds an aspect after calling its OnRegister. A null aspect, or an id already taken
    // without `force`, is logged and ignored; with `force` the new aspect takes the old one's
    // place. A validatable aspect is validated and its messages printed (never thrown).
    void RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force = false);

    // False for null.
    bool IsDeferredMode(const IAopAspect* aspect) const;
    // On: the aspect's advices start to queue. Off: the queued advices are delivered to it,
    // oldest first, with deferredProcess true, then deferred mode ends. Null is ignored.
    void SetDeferredModeState(IAopAspect* aspect, bool state);
    // Drops the aspect's queued advices and ends its deferred mode. Null is ignored.
    void RemoveUnprocessedAdvices(const IAopAspect* aspect);

    bool IsInitialized() const { return _initialized; }
    // Whether `joinPointId` was registered among the locked definitions (recorded only).
    bool IsLockedJoinPoint(const std::string& joinPointId) const { return _lockedJoinPoints.contains(joinPointId); }

private:
    void RegisterJoinPoint(const std::shared_ptr<IAopJoinPointDefinition>& definition, bool locked);
    void Dispatch(const std::string& joinPointId, const AdviceArgs& args);
    const AopJoinPointHandler* FindHandler(const std::string& joinPointId) const;
    static void ProcessAdvice(IAopAspect& aspect, const std::string& joinPointId, const AopJoinPointHandler* handler,
                              const AdviceArgs& args, bool deferredProcess);
    std::ptrdiff_t FindAspect(const std::string& id) const;
    static void LogAopError(const std::string& message);

    DeferredAspectsStorage& _deferredAspects;
    bool _initialized = false;
    std::vector<UnprocessedAdvice> _bootstrapAdvices;
    std::unordered_map<std::string, std::shared_ptr<IAopJoinPointDefinition>> _joinPointsDefinitions;
    // In registration order; entries are replaced, never removed, so indices stay valid.
    std::vector<std::pair<std::string, std::shared_ptr<IAopAspect>>> _aspects;
    std::unordered_set<std::string> _lockedJoinPoints;
};

} // namespace Cairn
