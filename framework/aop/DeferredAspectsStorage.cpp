// Deferred records of the join-point bus.
#include "framework/aop/DeferredAspectsStorage.h"

#include <utility>

#include "engine/runtime/ServiceState.h"

namespace Cairn {

// Keeps one map of records by aspect id, where the presence of a record is itself the deferred
// flag: inserting turns deferral on and erasing ends it together with the queue. Advices are
// appended at the back and taken from the front.
DeferredAspectsStorage& DeferredAspectsStorage::Instance() { return Engine::ServiceState<DeferredAspectsStorage>(); }

bool DeferredAspectsStorage::IsDeferredAspect(const std::string& id) const { return DeferredAspects.contains(id); }

void DeferredAspectsStorage::SetDeferredModeState(const std::string& id, bool state) {
    if (state) {
        // An existing record is left alone, so switching on twice loses no queued advices.
        DeferredAspects.try_emplace(id, DeferredAspect{id, {}});
    } else {
        DeferredAspects.erase(id);
    }
}

void DeferredAspectsStorage::AddUnprocessedAdvice(const std::string& id, UnprocessedAdvice advice) {
    auto [it, inserted] = DeferredAspects.try_emplace(id, DeferredAspect{id, {}});
    it->second.UnprocessedAdvices.push_back(std::move(advice));
}

std::vector<UnprocessedAdvice> DeferredAspectsStorage::GetUnprocessedAdvices(const std::string& id) const {
    const auto it = DeferredAspects.find(id);
    return it == DeferredAspects.end() ? std::vector<UnprocessedAdvice>{} : it->second.UnprocessedAdvices;
}

std::optional<UnprocessedAdvice> DeferredAspectsStorage::TakeUnprocessedAdvice(const std::string& id) {
    const auto it = DeferredAspects.find(id);
    if (it == DeferredAspects.end() || it->second.UnprocessedAdvices.empty()) return std::nullopt;
    auto& queue = it->second.UnprocessedAdvices;
    UnprocessedAdvice oldest = std::move(queue.front());
    // Erasing the front keeps the order of the rest. The record remains even when its queue
    // becomes empty, so the aspect stays deferred until the record is erased.
    queue.erase(queue.begin());
    return oldest;
}

void DeferredAspectsStorage::RemoveUnprocessedAdvices(const std::string& id) { DeferredAspects.erase(id); }

} // namespace Cairn
