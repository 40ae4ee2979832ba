// The registry that maps a value-kind name and a target to value providers. The tween
// simulators ask it for one provider per target (or per element of a list of targets).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/simulators/ValueProvider.h"

namespace Cairn::ValueProviders {

// Value kinds to mediators; made and filled with the built-in kinds on first use.
class ValueProviderFactory {
public:
    // The run's factory, made and initialised on first use and kept for the run.
    static ValueProviderFactory& Instance();

    // Replaces the registry with the eight built-in kinds: the transform positions, scales
    // and angles, "Color_Main" and "Float_MainColorAlpha".
    void Initialize();

    // Adds `mediator` for `valueKind`. A kind already present is replaced only with
    // `force`; otherwise an error is logged, the old mediator stays and the answer is false.
    bool RegisterValueProviderMediator(const std::string& valueKind, std::shared_ptr<IValueProviderMediator> mediator, bool force);
    // Registers every entry (all are tried); true only when every one was registered.
    bool RegisterValueProviderMediators(const std::map<std::string, std::shared_ptr<IValueProviderMediator>>& mediators, bool force);

    // `obj` itself when it is a provider, else what the kind's mediator makes of it.
    std::shared_ptr<IValueObjProvider> GetProvider(const std::string& valueKind, const ValueTarget& obj) const;
    // The kind's mediator on `obj`; null without a kind or without a mediator for it.
    std::shared_ptr<IValueObjProvider> GetProviderFromMediator(const std::string& valueKind, const ValueTarget& obj) const;
    // One entry per element of a collection target, else one entry; null where nothing
    // serves the element.
    std::vector<std::shared_ptr<IValueObjProvider>> GetProviders(const std::string& valueKind, const ValueTarget& obj) const;

    // Typed forms: a provider (or mediator result) of another value type counts as none.
    template <class TValue>
    std::shared_ptr<IValueProvider<TValue>> GetProvider(const std::string& valueKind, const ValueTarget& obj) const {
        if (obj.Provider()) return std::dynamic_pointer_cast<IValueProvider<TValue>>(obj.Provider());
        return std::dynamic_pointer_cast<IValueProvider<TValue>>(GetProviderFromMediator(valueKind, obj));
    }
    template <class TValue>
    std::vector<std::shared_ptr<IValueProvider<TValue>>> GetProviders(const std::string& valueKind, const ValueTarget& obj) const {
        std::vector<std::shared_ptr<IValueProvider<TValue>>> providers;
        if (obj.IsCollection()) {
            providers.reserve(obj.Elements().size());
            for (const ValueTarget& element : obj.Elements()) providers.push_back(GetProvider<TValue>(valueKind, element));
        } else {
            providers.push_back(GetProvider<TValue>(valueKind, obj));
        }
        return providers;
    }

private:
    std::map<std::string, std::shared_ptr<IValueProviderMediator>, std::less<>> _definitionsDic;
};

} // namespace Cairn::ValueProviders
