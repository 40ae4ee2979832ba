// The host builder that assembles the framework at launch: making one starts the
// foundation's native part (stage 1); BuildAndRun registers the storages, initialises the
// join-point bus, validates and configures the plugins and runs them as a chain, at whose
// end the foundation launches the app.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/host/ICairnHostBuilder.h"

namespace Cairn {

class AopManager;

// Assembles and runs the framework host; made once per run and used once. Main thread only.
class CairnHostBuilder : public ICairnHostBuilder {
public:
    using PluginList = std::vector<std::shared_ptr<ICairnPlugin>>;

    // Runs the foundation's stage 1 (CairnFoundation::RunStage1 on CairnFoundation::Instance).
    CairnHostBuilder();
    // The same, initialising `bus` instead of the runtime's AopManager::Instance();
    // `bus` must outlive BuildAndRun.
    explicit CairnHostBuilder(AopManager& bus);
    CairnHostBuilder(const CairnHostBuilder&) = delete;
    CairnHostBuilder& operator=(const CairnHostBuilder&) = delete;

    ICairnHostBuilder& AddPlugin(std::shared_ptr<ICairnPlugin> plugin) override;
    ICairnHostBuilder& Include(const Action& action) override;
    ICairnHostBuilder& Include(const Predicate& predicate, const Action& action) override;
    ICairnHostBuilder& AddAopJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) override;
    ICairnHostBuilder& AddAopJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) override;
    ICairnHostBuilder& AddAopLockedJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) override;
    ICairnHostBuilder& AddAopLockedJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) override;
    ICairnHostBuilder& AddAopAspects(std::initializer_list<AopAspectPtr> aspects) override;
    ICairnHostBuilder& AddAopAspects(std::span<const AopAspectPtr> aspects) override;
    ICairnHostBuilder& AddStorages(std::initializer_list<StoragePtr> storages) override;
    ICairnHostBuilder& AddStorages(std::span<const StoragePtr> storages) override;
    ICairnHostBuilder& AddStorageFileDefinitions(std::initializer_list<StorageFileDefinitionPtr> definitions) override;
    ICairnHostBuilder& AddStorageFileDefinitions(std::span<const StorageFileDefinitionPtr> definitions) override;

    // Where BuildAndRun registers the storages and file definitions: the storage folder sets
    // it for the run (StoragesManager::RegisterWithHost) from the composition root or a test
    // fixture. Without it, storages or definitions to register log the error
    // "CairnHostBuilder: no storage registry is registered" and stay unregistered.
    using StorageRegistrySource = IStorageRegistry& (*)();
    static void SetStorageRegistry(StorageRegistrySource source);

    // In order: the nine foundation join points join the locked ones; the plugins' declared
    // join points, storages and file definitions are appended; every storage, then every
    // file definition, is registered with the storage registry (without force); the bus is
    // initialised; the plugins are validated (a fatal result throws ValidationException
    // after every message is logged); the foundation's stage 2 runs; every plugin is
    // configured; and the chain starts. With no plugins the foundation launches (stage 3)
    // before this returns. Anything thrown on the way reaches the caller, and what was done
    // before stays done.
    void BuildAndRun() override;

private:
    void validate();

    AopManager& _bus;
    // Shared with the running context, which outlives the builder while the chain runs.
    std::shared_ptr<PluginList> _plugins;
    std::vector<JoinPointDefinitionPtr> _lockedJoinPoints;
    std::vector<JoinPointDefinitionPtr> _joinPoints;
    std::unordered_set<std::string> _joinPointIds;
    std::vector<AopAspectPtr> _aspects;
    std::vector<StoragePtr> _storages;
    std::vector<StorageFileDefinitionPtr> _fileDefs;
};

} // namespace Cairn
