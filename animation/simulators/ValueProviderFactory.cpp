/*
 * Resolves a value kind and a target to the providers that read and write that value. Instance
 * creates the factory on first use and fills its table with the built-in mediators; registration
 * can then add or replace entries. A lookup first takes a provider carried by the target itself
 * and otherwise asks the mediator stored under the kind. Failure to resolve is reported as a null
 * entry, not an exception, so callers must filter or test the results.
 */
#include "animation/simulators/ValueProviderFactory.h"

#include "animation/simulators/ValueProviderMediators.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/ServiceState.h"

namespace Cairn::ValueProviders {

// The makers are listed from mesh filter through material to sprite renderer. Where the first
// non-null answer wins, as in SimpleValueProviderMediator, moving one changes which provider
// serves a target that suits several.
Color_Main_ProviderMediator::Color_Main_ProviderMediator()
    : _sequence({
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> { return MeshFilterColorProvider::Instantiate(obj, 0); },
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> {
              return MaterialColorProvider::Instantiate(obj, MaterialColorProvider::DefaultColorFieldName);
          },
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> { return SpriteRendererColorProvider::Instantiate(obj); },
      }) {}

Float_MainColorAlpha_ProviderMediator::Float_MainColorAlpha_ProviderMediator()
    : _sequence({
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> { return MeshFilterAlphaProvider::Instantiate(obj, 0); },
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> {
              // Takes the field name from the colour provider, so the alpha and colour kinds
              // address the same material field.
              return MaterialAlphaProvider::Instantiate(obj, MaterialColorProvider::DefaultColorFieldName);
          },
          [](const ValueTarget& obj) -> std::shared_ptr<IValueObjProvider> { return SpriteRendererAlphaProvider::Instantiate(obj); },
      }) {}

namespace {
// The factory of the run; registrations of one run never reach the next.
struct FactorySlot {
    // Stays null until the first call to Instance.
    std::unique_ptr<ValueProviderFactory> factory;
};
} // namespace

ValueProviderFactory& ValueProviderFactory::Instance() {
    FactorySlot& slot = Engine::ServiceState<FactorySlot>();
    if (!slot.factory) {
        slot.factory = std::make_unique<ValueProviderFactory>();
        // Runs only when the factory is created, so later calls keep the mediators registered
        // since.
        slot.factory->Initialize();
    }
    return *slot.factory;
}

// Clearing first means that a repeated call drops custom registrations and restores just the
// entries below. Kinds named in ValueKind but not entered here resolve to null until a mediator is
// registered for them.
void ValueProviderFactory::Initialize() {
    _definitionsDic.clear();
    _definitionsDic[ValueKind::Vector3_TransformGlobalPosition] = std::make_shared<Vector3_TransformGlobalPosition_ProviderMediator>();
    _definitionsDic[ValueKind::Vector3_TransformLocalPosition] = std::make_shared<Vector3_TransformLocalPosition_ProviderMediator>();
    _definitionsDic[ValueKind::Vector3_TransformGlobalScale] = std::make_shared<Vector3_TransformGlobalScale_ProviderMediator>();
    _definitionsDic[ValueKind::Vector3_TransformLocalScale] = std::make_shared<Vector3_TransformLocalScale_ProviderMediator>();
    _definitionsDic[ValueKind::Quaternion_TransformLocalAngle] = std::make_shared<Quaternion_TransformLocalAngle_ProviderMediator>();
    _definitionsDic[ValueKind::Quaternion_TransformGlobalAngle] = std::make_shared<Quaternion_TransformGlobalAngle_ProviderMediator>();
    _definitionsDic[ValueKind::Color_Main] = std::make_shared<Color_Main_ProviderMediator>();
    _definitionsDic[ValueKind::Float_MainColorAlpha] = std::make_shared<Float_MainColorAlpha_ProviderMediator>();
}

// A taken kind keeps its mediator unless force is set; the refusal is logged and answered with
// false. A null mediator is stored like any other, so it occupies the kind while lookups for it
// give null.
bool ValueProviderFactory::RegisterValueProviderMediator(const std::string& valueKind, std::shared_ptr<IValueProviderMediator> mediator,
                                                         bool force) {
    auto it = _definitionsDic.find(valueKind);
    if (it == _definitionsDic.end()) {
        _definitionsDic.emplace(valueKind, std::move(mediator));
        return true;
    }
    if (force) {
        it->second = std::move(mediator);
        return true;
    }
    Engine::Debug::LogError(
        Engine::Format("Error! ValueProviderFactory.RegisterValueKindMediator() - mediator dublicate for valueKind = '{0}'", valueKind));
    return false;
}

// Goes on after a refusal and undoes nothing: if the second of three kinds is taken and force is
// off, the first and third are still registered and the answer is false.
bool ValueProviderFactory::RegisterValueProviderMediators(const std::map<std::string, std::shared_ptr<IValueProviderMediator>>& mediators,
                                                          bool force) {
    bool all = true;
    for (const auto& [kind, mediator] : mediators)
        if (!RegisterValueProviderMediator(kind, mediator, force)) all = false;
    return all;
}

std::shared_ptr<IValueObjProvider> ValueProviderFactory::GetProvider(const std::string& valueKind, const ValueTarget& obj) const {
    // A target that carries a provider wins before the kind is looked at, so even an empty or
    // unknown kind returns it.
    if (obj.Provider()) return obj.Provider();
    return GetProviderFromMediator(valueKind, obj);
}

std::shared_ptr<IValueObjProvider> ValueProviderFactory::GetProviderFromMediator(const std::string& valueKind, const ValueTarget& obj) const {
    if (valueKind.empty()) return nullptr;
    auto it = _definitionsDic.find(valueKind);
    // The null test covers kinds registered with a null mediator.
    if (it == _definitionsDic.end() || !it->second) return nullptr;
    return it->second->GetProvider(obj);
}

// Null results keep their place, so entry i belongs to element i: three elements with an
// unresolved middle one give provider, null, provider. An empty collection gives an empty list,
// while a single target gives one entry even if it is null.
std::vector<std::shared_ptr<IValueObjProvider>> ValueProviderFactory::GetProviders(const std::string& valueKind, const ValueTarget& obj) const {
    std::vector<std::shared_ptr<IValueObjProvider>> providers;
    if (obj.IsCollection()) {
        providers.reserve(obj.Elements().size());
        // Nested collections are not flattened; an element that is itself a collection goes to
        // GetProvider as one target and yields one entry.
        for (const ValueTarget& element : obj.Elements()) providers.push_back(GetProvider(valueKind, element));
    } else {
        providers.push_back(GetProvider(valueKind, obj));
    }
    return providers;
}

} // namespace Cairn::ValueProviders
