// Join-point definitions: JoinPointDefinition<> is a plain definition with a given id and
// handler, plus the naming rule (a join point's id is its interface's simple name);
// JoinPointDefinition<TJoinPoint> is the base of the typed definitions, which deliver only
// to aspects that implement TJoinPoint.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/aop/AopInterfaces.h"

namespace Cairn {

template <class TJoinPoint = void>
class JoinPointDefinition;

// A definition with an id and a handler fixed at construction.
template <>
class JoinPointDefinition<void> : public IAopJoinPointDefinition {
public:
    JoinPointDefinition(std::string joinPointId, AopJoinPointHandler joinPointHandler);

    const std::string& JoinPointId() const override;
    const AopJoinPointHandler& JoinPointHandler() const override;

    // The type's simple name: its name without namespaces or enclosing classes.
    static std::string GetJoinPointId(const std::type_info& type);

    template <class T>
    static const std::string& GetJoinPointId() {
        static const std::string id = GetJoinPointId(typeid(T));
        return id;
    }

    // A plain definition named after `type`.
    static std::shared_ptr<JoinPointDefinition<>> CreateJoinPointDefenition(const std::type_info& type,
                                                                            AopJoinPointHandler handler);

    template <class T>
    static std::shared_ptr<JoinPointDefinition<>> CreateJoinPointDefenition(AopJoinPointHandler handler) {
        return CreateJoinPointDefenition(typeid(T), std::move(handler));
    }

private:
    std::string _joinPointId;
    AopJoinPointHandler _joinPointHandler;
};

// Base of a definition of the join point TJoinPoint: its id is TJoinPoint's simple name, and
// its handler calls invokeListener for aspects that implement TJoinPoint and does nothing for
// the others. Both are made on first read and kept; the handler refers to this definition,
// so it must not outlive it (the bus keeps its definitions for the whole run).
template <class TJoinPoint>
class JoinPointDefinition : public IAopJoinPointDefinition {
    static_assert(std::is_base_of_v<IAopJoinPoint, TJoinPoint>, "a join point derives from IAopJoinPoint");

public:
    JoinPointDefinition() = default;
    JoinPointDefinition(const JoinPointDefinition&) = delete;
    JoinPointDefinition& operator=(const JoinPointDefinition&) = delete;

    const std::string& JoinPointId() const override {
        if (_joinPointId.empty()) _joinPointId = JoinPointDefinition<>::GetJoinPointId<TJoinPoint>();
        return _joinPointId;
    }

    const AopJoinPointHandler& JoinPointHandler() const override {
        if (!_joinPointHandler) {
            _joinPointHandler = [this](IAopJoinPoint& aspect, const AdviceArgs& args) { invoke(aspect, args); };
        }
        return _joinPointHandler;
    }

protected:
    // Unpacks the arguments and calls the join point's operation. A list that does not fit
    // (missing entry, wrong type) throws std::out_of_range or std::bad_any_cast.
    virtual void invokeListener(TJoinPoint& aspect, const AdviceArgs& args) const = 0;

private:
    void invoke(IAopJoinPoint& aspect, const AdviceArgs& args) const {
        if (auto* joinPoint = dynamic_cast<TJoinPoint*>(&aspect)) invokeListener(*joinPoint, args);
    }

    mutable std::string _joinPointId;
    mutable AopJoinPointHandler _joinPointHandler;
};

} // namespace Cairn
