// Initialisation, delivery, aspect registration and deferred mode of the join-point bus.
#include "framework/aop/AopManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/host/Validation.h"
#include "framework/host/ValidationContext.h"
#include "framework/host/ValidationContextExtension.h"

namespace Cairn {

// Takes posted advices and hands them to the registered aspects. Advice queues until Initialize
// has finished; after that Dispatch finds the handler by join point id and walks the aspects,
// either calling ProcessAdvice at once or storing a copy in _deferredAspects for those in deferred
// mode, which SetDeferredModeState later replays. Aspect code runs inside these calls and may call
// back into the bus, so loops work on indices and copies.
AopManager& AopManager::Instance() { return Engine::ServiceState<AopManager>(); }

AopManager::AopManager() : AopManager(DeferredAspectsStorage::Instance()) {}

AopManager::AopManager(DeferredAspectsStorage& deferredAspects) : _deferredAspects(deferredAspects) {}

void AopManager::LogAopError(const std::string& message) {
    Engine::Debug::LogError(Engine::Format("<b><color=#A21818>AOP Error!</color></b> {0}", message));
}

void AopManager::Initialize(const JoinPointDefinitionList& joinPoints, const JoinPointDefinitionList& lockedJoinPoints,
                            const AopAspectList& aspects) {
    if (_initialized) {
        LogAopError("dublicate manager initialization");
        return;
    }
    for (const auto& definition : joinPoints) RegisterJoinPoint(definition, false);
    // An id in both lists keeps its ordinary definition and is not marked locked, because the
    // second registration returns early.
    for (const auto& definition : lockedJoinPoints) RegisterJoinPoint(definition, true);
    // Definitions and aspects must both be in place before the drain, or queued advices would find
    // no handler or no receiver. Advices posted from OnRegister here still join the start-up
    // queue.
    for (const auto& aspect : aspects) RegisterAspect(aspect, false);

    // By index: an aspect may post while the queue drains, and its advice belongs in
    // this same drain, after the ones already waiting.
    for (std::size_t i = 0; i < _bootstrapAdvices.size(); ++i) {
        // A copy, because a nested post may grow the vector and move its elements during Dispatch.
        const UnprocessedAdvice advice = _bootstrapAdvices[i];
        Dispatch(advice.JoinPointId, advice.Args);
    }
    _bootstrapAdvices.clear();
    // Set last, so that Advice keeps appending while the queue drains; set earlier, a nested post
    // would overtake the advices still waiting.
    _initialized = true;
}

void AopManager::RegisterJoinPoint(const std::shared_ptr<IAopJoinPointDefinition>& definition, bool locked) {
    if (!definition) return;
    const std::string& id = definition->JoinPointId();
    if (_joinPointsDefinitions.contains(id)) return;
    _joinPointsDefinitions.emplace(id, definition);
    if (locked) _lockedJoinPoints.insert(id);
}

void AopManager::Advice(const std::string& joinPointId, AdviceArgs args) {
    if (!_initialized) {
        _bootstrapAdvices.push_back(UnprocessedAdvice{joinPointId, std::move(args)});
        return;
    }
    Dispatch(joinPointId, args);
}

// An unknown id and an empty handler both give null. The pointer refers into a definition owned by
// the map, whose entries are never replaced or removed, so it stays valid through nested
// registrations.
const AopJoinPointHandler* AopManager::FindHandler(const std::string& joinPointId) const {
    const auto it = _joinPointsDefinitions.find(joinPointId);
    if (it == _joinPointsDefinitions.end()) return nullptr;
    const AopJoinPointHandler& handler = it->second->JoinPointHandler();
    return handler ? &handler : nullptr;
}

void AopManager::Dispatch(const std::string& joinPointId, const AdviceArgs& args) {
    const AopJoinPointHandler* handler = FindHandler(joinPointId);
    if (handler == nullptr) {
        LogAopError(Engine::Format("<b>{0}</b> - unsupported join point type", joinPointId));
        return;
    }
    // Aspects registered by an aspect during this delivery first hear the next advice.
    const std::size_t count = _aspects.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Id and pointer are copied because a handler may register aspects, which can reallocate
        // _aspects or replace this entry; the copied shared_ptr keeps the aspect alive until its
        // call returns.
        const std::string id = _aspects[i].first;
        const std::shared_ptr<IAopAspect> aspect = _aspects[i].second;
        // Asked per aspect during the walk, so if the first aspect defers the second while
        // handling this advice, the second already gets it queued.
        if (_deferredAspects.IsDeferredAspect(id)) {
            _deferredAspects.AddUnprocessedAdvice(id, UnprocessedAdvice{joinPointId, args});
        } else {
            ProcessAdvice(*aspect, joinPointId, handler, args, false);
        }
    }
}

void AopManager::ProcessAdvice(IAopAspect& aspect, const std::string& joinPointId, const AopJoinPointHandler* handler,
                               const AdviceArgs& args, bool deferredProcess) {
    // A cross cast between two unrelated bases: an aspect that implements no join point interface
    // is skipped silently.
    auto* joinPoint = dynamic_cast<IAopJoinPoint*>(&aspect);
    if (joinPoint == nullptr || handler == nullptr || !*handler) return;
    // The listener is told even when a typed definition's handler then ignores the aspect for
    // lacking that join point. If the handler throws, the after call is skipped.
    if (auto* listener = dynamic_cast<IAopJoinPointListener*>(&aspect)) {
        listener->OnBeforeProcessAdvice(joinPointId, args, deferredProcess);
        (*handler)(*joinPoint, args);
        listener->OnAfterProcessAdvice(joinPointId, args, deferredProcess);
    } else {
        (*handler)(*joinPoint, args);
    }
}

std::ptrdiff_t AopManager::FindAspect(const std::string& id) const {
    for (std::size_t i = 0; i < _aspects.size(); ++i) {
        if (_aspects[i].first == id) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void AopManager::RegisterAspect(std::shared_ptr<IAopAspect> aspect, bool force) {
    if (!aspect) {
        LogAopError("AOPManager.RegisterAspect() - invalid aspect");
        return;
    }
    const std::string id = aspect->Id();
    if (FindAspect(id) >= 0) {
        if (!force) {
            LogAopError(Engine::Format("dublicate aspect with id = <b>{0}</b>", id));
            return;
        }
        // The old aspect is still the registered one while this runs, so advices dispatched from
        // here reach it and not the newcomer.
        aspect->OnRegister();
        // Looked up again: OnRegister may have registered other aspects.
        _aspects[static_cast<std::size_t>(FindAspect(id))].second = aspect;
    } else {
        // Runs before the aspect is in the list: on an initialised bus it does not hear advices
        // posted from its own OnRegister.
        aspect->OnRegister();
        const std::ptrdiff_t index = FindAspect(id);
        if (index >= 0) {
            // OnRegister registered an aspect of the same id itself; the caller's one wins.
            _aspects[static_cast<std::size_t>(index)].second = aspect;
        } else {
            _aspects.emplace_back(id, aspect);
        }
    }
    // Comes after the aspect is stored, so validation messages do not undo the registration.
    if (auto* validatable = dynamic_cast<IValidatable*>(aspect.get())) {
        ValidationContext context;
        validatable->Validate(context);
        ValidationContextExtension::PrintToEngineLog(context);
    }
}

bool AopManager::IsDeferredMode(const IAopAspect* aspect) const {
    return aspect != nullptr && _deferredAspects.IsDeferredAspect(aspect->Id());
}

void AopManager::SetDeferredModeState(IAopAspect* aspect, bool state) {
    if (aspect == nullptr) return;
    const std::string id = aspect->Id();
    if (state) {
        if (!_deferredAspects.IsDeferredAspect(id)) _deferredAspects.SetDeferredModeState(id, true);
        return;
    }
    if (!_deferredAspects.IsDeferredAspect(id)) return;
    // One by one: an advice posted while the queue drains still queues behind the rest.
    while (std::optional<UnprocessedAdvice> advice = _deferredAspects.TakeUnprocessedAdvice(id)) {
        // The record stays until the loop ends, so Dispatch keeps queueing for this id: with A and
        // B waiting, a C posted while A is handled is delivered after B. An advice whose handler
        // is not found is dropped without a log.
        ProcessAdvice(*aspect, advice->JoinPointId, FindHandler(advice->JoinPointId), advice->Args, true);
    }
    _deferredAspects.SetDeferredModeState(id, false);
}

void AopManager::RemoveUnprocessedAdvices(const IAopAspect* aspect) {
    if (aspect == nullptr) return;
    const std::string id = aspect->Id();
    // Called from a handler during the drain above, this erases the record, so the next take
    // yields nothing and the drain stops.
    if (_deferredAspects.IsDeferredAspect(id)) _deferredAspects.RemoveUnprocessedAdvices(id);
}

} // namespace Cairn
