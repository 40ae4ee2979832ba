// The contracts of the framework host: the builder the app delegate fills at launch, the
// plugins it may add, the running context through which each plugin hands control to the
// next, and the declarations a plugin may make of join points and storages.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/aop/AopInterfaces.h"
#include "framework/host/IStorageRegistry.h"

namespace Cairn {

using JoinPointDefinitionPtr = std::shared_ptr<IAopJoinPointDefinition>;
using AopAspectPtr = std::shared_ptr<IAopAspect>;
// StoragePtr and StorageFileDefinitionPtr (shared storages and const definitions, declared
// only) come with IStorageRegistry.h.

// Hands control along the plugin chain.
class IHostRunningContext {
public:
    virtual ~IHostRunningContext() = default;
    // Starts the next plugin, or launches the app once every plugin has run.
    virtual void RunNext() = 0;
};

// A unit of start-up work run in the host's chain.
class ICairnPlugin {
public:
    virtual ~ICairnPlugin() = default;
    virtual std::string Name() const = 0;
    // Called on every plugin, in order, before the chain runs.
    virtual void Configure() = 0;
    // Does the plugin's start work and calls context->RunNext() when done, at once or later
    // (on the main thread); the plugin may keep the context until then.
    virtual void Run(const std::shared_ptr<IHostRunningContext>& context) = 0;
};

// Optional for a plugin: join points it brings to the bus. Either list may be none.
class IAopJoinPointsDeclarator {
public:
    virtual ~IAopJoinPointsDeclarator() = default;
    virtual std::optional<std::vector<JoinPointDefinitionPtr>> GetAopJoinPoints() = 0;
    virtual std::optional<std::vector<JoinPointDefinitionPtr>> GetAopLockedJoinPoints() = 0;
};

// Optional for a plugin: storages and storage-file definitions it brings to the registry.
// Either list may be none.
class IStorageDeclarator {
public:
    virtual ~IStorageDeclarator() = default;
    virtual std::optional<std::vector<StoragePtr>> GetStorages() = 0;
    virtual std::optional<std::vector<StorageFileDefinitionPtr>> GetStorageFileDefinitions() = 0;
};

// Assembles the framework host. Every operation but BuildAndRun returns the builder, so
// calls chain; the list forms ({a, b}) and the sequence forms (any contiguous range, such
// as a std::vector) do the same.
class ICairnHostBuilder {
public:
    using Action = std::function<void(ICairnHostBuilder&)>;
    using Predicate = std::function<bool(ICairnHostBuilder&)>;

    virtual ~ICairnHostBuilder() = default;

    // Throws std::invalid_argument for a null plugin and std::logic_error
    // ("Plugin '{0}' is already registered") for a plugin object added before.
    virtual ICairnHostBuilder& AddPlugin(std::shared_ptr<ICairnPlugin> plugin) = 0;
    // Calls `action` with the builder when it is set.
    virtual ICairnHostBuilder& Include(const Action& action) = 0;
    // Calls `action` with the builder when `predicate` is set and answers true.
    virtual ICairnHostBuilder& Include(const Predicate& predicate, const Action& action) = 0;
    // The first definition of a join point id wins; later ones are skipped.
    virtual ICairnHostBuilder& AddAopJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) = 0;
    virtual ICairnHostBuilder& AddAopJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) = 0;
    // Locked join points, aspects, storages and file definitions are appended as they come.
    virtual ICairnHostBuilder& AddAopLockedJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) = 0;
    virtual ICairnHostBuilder& AddAopLockedJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) = 0;
    virtual ICairnHostBuilder& AddAopAspects(std::initializer_list<AopAspectPtr> aspects) = 0;
    virtual ICairnHostBuilder& AddAopAspects(std::span<const AopAspectPtr> aspects) = 0;
    virtual ICairnHostBuilder& AddStorages(std::initializer_list<StoragePtr> storages) = 0;
    virtual ICairnHostBuilder& AddStorages(std::span<const StoragePtr> storages) = 0;
    virtual ICairnHostBuilder& AddStorageFileDefinitions(std::initializer_list<StorageFileDefinitionPtr> definitions) = 0;
    virtual ICairnHostBuilder& AddStorageFileDefinitions(std::span<const StorageFileDefinitionPtr> definitions) = 0;
    // Registers, initialises, validates, configures and runs the plugin chain; see
    // CairnHostBuilder.
    virtual void BuildAndRun() = 0;
};

} // namespace Cairn
