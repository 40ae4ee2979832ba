// The contracts of the join-point bus: join points (kinds of event named by an interface),
// aspects (subscribers with an id), optional listeners around each delivery, definitions
// that know how to deliver one kind of join point, and an advice kept for later.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace Cairn {

// The argument list of an advice: boxed values in the order the join point defines.
using AdviceArgs = std::vector<std::any>;

// Marker base of every join-point interface. Join-point interfaces derive from it
// virtually, so an aspect implementing several still is one IAopJoinPoint.
class IAopJoinPoint {
public:
    virtual ~IAopJoinPoint() = default;
};

// A subscriber of the bus, known by its id.
class IAopAspect {
public:
    virtual ~IAopAspect() = default;
    virtual std::string Id() const = 0;
    // Called once when the aspect is registered (again when it replaces another by force).
    virtual void OnRegister() = 0;
};

// Optional for an aspect: hears every delivery to it, before and after the handler.
class IAopJoinPointListener {
public:
    virtual ~IAopJoinPointListener() = default;
    virtual void OnBeforeProcessAdvice(const std::string& joinPointId, const AdviceArgs& args, bool deferredProcess) = 0;
    virtual void OnAfterProcessAdvice(const std::string& joinPointId, const AdviceArgs& args, bool deferredProcess) = 0;
};

// Delivers an advice to one aspect, seen as a join point.
using AopJoinPointHandler = std::function<void(IAopJoinPoint& aspect, const AdviceArgs& args)>;

// Knows one join point id and how to deliver its advices.
class IAopJoinPointDefinition {
public:
    virtual ~IAopJoinPointDefinition() = default;
    virtual const std::string& JoinPointId() const = 0;
    // May be empty, in which case the join point cannot be delivered.
    virtual const AopJoinPointHandler& JoinPointHandler() const = 0;
};

// One posted advice kept for later: its join point id and arguments.
struct UnprocessedAdvice {
    std::string JoinPointId;
    AdviceArgs Args;
};

} // namespace Cairn
