// DeferredAspectsStorage: the queues of aspects in deferred mode. An aspect is deferred
// exactly while it has a record here; its advices wait in the record, oldest first.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/aop/AopInterfaces.h"

namespace Cairn {

// The deferred record of one aspect.
struct DeferredAspect {
    std::string AspectId;
    std::vector<UnprocessedAdvice> UnprocessedAdvices;
};

// Deferred records by aspect id. Main thread only.
class DeferredAspectsStorage {
public:
    // The current runtime's storage the bus uses; made on first use.
    static DeferredAspectsStorage& Instance();

    bool IsDeferredAspect(const std::string& id) const;
    // On: makes an empty record unless one exists. Off: drops the record and its queue.
    void SetDeferredModeState(const std::string& id, bool state);
    // Queues an advice, making the record (and so deferred mode) when missing.
    void AddUnprocessedAdvice(const std::string& id, UnprocessedAdvice advice);
    // A copy of the aspect's queue; empty when it has none.
    std::vector<UnprocessedAdvice> GetUnprocessedAdvices(const std::string& id) const;
    // Removes and answers the oldest queued advice; none when the queue is empty or missing.
    std::optional<UnprocessedAdvice> TakeUnprocessedAdvice(const std::string& id);
    // Drops the record with all its advices, which also ends deferred mode.
    void RemoveUnprocessedAdvices(const std::string& id);

    std::unordered_map<std::string, DeferredAspect> DeferredAspects;
};

} // namespace Cairn
