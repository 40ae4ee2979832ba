/*
 * Collects plugins, join points, aspects and storages in the builder's own lists, then hands them
 * on in one pass when BuildAndRun is called. Until then the Add methods change nothing outside the
 * builder; the constructor already reaches the foundation for stage 1. The storage registry is
 * looked up through a function kept in per-run service state, so SetStorageRegistry has to come
 * before a BuildAndRun that has storages to register. The plugin list is shared with the running
 * context, which takes over once the chain starts.
 */
#include "framework/host/CairnHostBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"
#include "framework/aop/AopManager.h"
#include "framework/host/CairnFoundation.h"
#include "framework/host/FoundationJoinPoints.h"
#include "framework/host/HostRunningContext.h"
#include "framework/host/Validation.h"
#include "framework/host/ValidationContext.h"
#include "framework/host/ValidationContextExtension.h"

namespace Cairn {

namespace {

// Copies the elements in order, nulls and duplicates included, so the source range may end after
// the call. It must not be a range into `to` itself, since the insertion can reallocate.
template <class T, class Range>
void AppendAll(std::vector<T>& to, const Range& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The run's storage registry, set by the storage folder.
struct StorageRegistrySlot {
    CairnHostBuilder::StorageRegistrySource source = nullptr;
};

} // namespace

// Keeps the function, not a registry: it is first called in BuildAndRun. A later call replaces the
// source, and null unsets it.
void CairnHostBuilder::SetStorageRegistry(StorageRegistrySource source) { Engine::ServiceState<StorageRegistrySlot>().source = source; }

CairnHostBuilder::CairnHostBuilder() : CairnHostBuilder(AopManager::Instance()) {}

CairnHostBuilder::CairnHostBuilder(AopManager& bus) : _bus(bus), _plugins(std::make_shared<PluginList>()) {
    CairnFoundation::Instance()->RunStage1();
}

// ---- adding -----------------------------------------------------------------------------

ICairnHostBuilder& CairnHostBuilder::AddPlugin(std::shared_ptr<ICairnPlugin> plugin) {
    if (!plugin) throw std::invalid_argument("Value cannot be null. (Parameter 'plugin')");
    // Compares object identity, so two different plugins with the same name are both accepted; the
    // name serves only the message.
    if (std::find(_plugins->begin(), _plugins->end(), plugin) != _plugins->end())
        throw std::logic_error("Plugin '" + plugin->Name() + "' is already registered");
    _plugins->push_back(std::move(plugin));
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::Include(const Action& action) {
    // Calling an empty std::function would throw std::bad_function_call, so an unset action is
    // skipped.
    if (action) action(*this);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::Include(const Predicate& predicate, const Action& action) {
    // The predicate is evaluated even when no action is set; an unset predicate counts as false.
    if (predicate && predicate(*this) && action) action(*this);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddAopJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) {
    // The span views the caller's list, which outlives this call, so both overloads go through the
    // same id filter.
    return AddAopJoinPoints(std::span<const JoinPointDefinitionPtr>(joinPoints.begin(), joinPoints.size()));
}

ICairnHostBuilder& CairnHostBuilder::AddAopJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) {
    for (const JoinPointDefinitionPtr& definition : joinPoints) {
        // A null definition has no id to keep; the bus would skip it anyway.
        if (!definition) continue;
        // The id set lives as long as the builder, so repeats are dropped across calls too: ids a,
        // b, then a again leave two definitions. Locked definitions are not entered in it.
        if (_joinPointIds.insert(definition->JoinPointId()).second) _joinPoints.push_back(definition);
    }
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddAopLockedJoinPoints(std::initializer_list<JoinPointDefinitionPtr> joinPoints) {
    AppendAll(_lockedJoinPoints, joinPoints);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddAopLockedJoinPoints(std::span<const JoinPointDefinitionPtr> joinPoints) {
    AppendAll(_lockedJoinPoints, joinPoints);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddAopAspects(std::initializer_list<AopAspectPtr> aspects) {
    AppendAll(_aspects, aspects);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddAopAspects(std::span<const AopAspectPtr> aspects) {
    AppendAll(_aspects, aspects);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddStorages(std::initializer_list<StoragePtr> storages) {
    AppendAll(_storages, storages);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddStorages(std::span<const StoragePtr> storages) {
    AppendAll(_storages, storages);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddStorageFileDefinitions(std::initializer_list<StorageFileDefinitionPtr> definitions) {
    AppendAll(_fileDefs, definitions);
    return *this;
}

ICairnHostBuilder& CairnHostBuilder::AddStorageFileDefinitions(std::span<const StorageFileDefinitionPtr> definitions) {
    AppendAll(_fileDefs, definitions);
    return *this;
}

// ---- building ---------------------------------------------------------------------------

void CairnHostBuilder::BuildAndRun() {
    // Added at build time, these follow the caller's locked join points and precede those of the
    // plugins. Every call appends them again, so a builder is not reusable.
    AppendAll(_lockedJoinPoints, std::initializer_list<JoinPointDefinitionPtr>{
                                     std::make_shared<OnAppLaunchJPD>(), std::make_shared<OnAppPauseJPD>(),
                                     std::make_shared<OnAppResumeJPD>(), std::make_shared<OnAppQuitJPD>(),
                                     std::make_shared<OnSeanceStartJPD>(), std::make_shared<OnSeancePauseJPD>(),
                                     std::make_shared<OnSeanceResumeJPD>(), std::make_shared<OnSeanceCompleteJPD>(),
                                     std::make_shared<OnDeviceGeoRefreshJPD>()});

    for (const std::shared_ptr<ICairnPlugin>& plugin : *_plugins) {
        if (auto* declarator = dynamic_cast<IAopJoinPointsDeclarator*>(plugin.get())) {
            // Unlike AddAopJoinPoints, declared join points are not checked for their id here;
            // the bus keeps the first definition of an id.
            if (auto joinPoints = declarator->GetAopJoinPoints()) AppendAll(_joinPoints, *joinPoints);
            if (auto locked = declarator->GetAopLockedJoinPoints()) AppendAll(_lockedJoinPoints, *locked);
        }
        // A separate test rather than an else, because one plugin may implement both declarator
        // interfaces.
        if (auto* declarator = dynamic_cast<IStorageDeclarator*>(plugin.get())) {
            if (auto storages = declarator->GetStorages()) AppendAll(_storages, *storages);
            if (auto definitions = declarator->GetStorageFileDefinitions()) AppendAll(_fileDefs, *definitions);
        }
    }

    if (StorageRegistrySource source = Engine::ServiceState<StorageRegistrySlot>().source) {
        IStorageRegistry& storages = source();
        // The answer is ignored: with force false a taken id keeps its first storage. Storages
        // added to the builder come before the plugins' in the list, so they win over a plugin's
        // with the same id.
        for (const StoragePtr& storage : _storages) storages.RegisterStorage(storage, false);
        for (const StorageFileDefinitionPtr& definition : _fileDefs) storages.RegisterFileDefinition(definition, false);
    } else if (!_storages.empty() || !_fileDefs.empty()) {
        // A missing registry is only logged; the build goes on.
        Engine::Debug::LogError("CairnHostBuilder: no storage registry is registered");
    }

    // Has to follow the plugin loop, or the join points the plugins declare would not reach the
    // bus.
    _bus.Initialize(_joinPoints, _lockedJoinPoints, _aspects);

    // A throw here leaves stage 2, Configure and the chain unreached, though the bus and storages
    // are already set up.
    validate();

    CairnFoundation::Instance()->RunStage2();

    // Finishes for the whole list before the first Run, so a plugin may rely on later ones being
    // configured.
    for (const std::shared_ptr<ICairnPlugin>& plugin : *_plugins) plugin->Configure();

    // RunNext hands out shared_from_this, hence the shared_ptr. This handle is temporary: a plugin
    // that continues later must keep its own. With two plugins the index goes from -1 to 0, then
    // 1; the next call finds 2 equal to the size and runs stage 3.
    std::make_shared<HostRunningContext>(_plugins)->RunNext();
}

// Gathers the findings of all validatable plugins in one context and prints them before throwing,
// so one failing plugin does not hide the others' messages. Results other than FatalError let the
// build continue.
void CairnHostBuilder::validate() {
    ValidationContext context;
    for (const std::shared_ptr<ICairnPlugin>& plugin : *_plugins)
        if (auto* validatable = dynamic_cast<IValidatable*>(plugin.get())) validatable->Validate(context);
    ValidationContextExtension::PrintToEngineLog(context);
    if (context.ValidationResult() == ValidationResult::FatalError) throw ValidationException();
}

} // namespace Cairn
