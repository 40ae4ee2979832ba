// The base of the game's settings assets (game, sphere and UI settings, backgrounds, plugin
// settings): each is reached through its class's Instance, which loads the asset named after
// the class from the resources once, or falls back to the class's defaults with a warning.
#pragma once

#include <string>

#include "common/helpers/CustomDebug.h"
#include "common/helpers/TypeNames.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/ServiceState.h"

// A settings asset of type T (T derives from ScriptableSingleton<T> and can be made with its
// defaults). The cached asset, loaded or default, lives for the whole run.
template <class T>
class ScriptableSingleton : public Engine::ScriptableObject {
public:
    // The short class name of T, which is also the asset's resource path.
    static std::string FileName() { return Cairn::TypeNames::ShortName<T>(); }

    // The cached asset; on first use the resource at FileName when it is a T, else a fresh
    // T with its defaults (kept in memory only, never written) and the warning
    // "No instance of <name> found, using default values". Needs a runtime.
    static T* Instance() {
        Cache& cache = State();
        if (!cache.cachedInstance) cache.cachedInstance = Engine::Resources::Load<T>(FileName());
        if (!cache.cachedInstance) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cache.cachedInstance = Engine::ScriptableObject::CreateInstance<T>();
        }
        return cache.cachedInstance.Get();
    }

    // Whether an asset is cached, after trying the resource load when none is; never makes
    // the default one.
    static bool DoesInstanceExist() {
        Cache& cache = State();
        if (!cache.cachedInstance) cache.cachedInstance = Engine::Resources::Load<T>(FileName());
        return static_cast<bool>(cache.cachedInstance);
    }

protected:
    ScriptableSingleton() = default;

private:
    struct Cache {
        // Holding the handle keeps the asset through the engine's unused-asset sweeps.
        Engine::Ref<T> cachedInstance;
    };
    static Cache& State() { return Engine::ServiceState<Cache>(); }
};
