// The framework's settings singleton whose folder and file name a path class names: loaded
// once through ScriptableObjectHelper, never made with defaults. Nothing in the game derives
// from it; it is part of the framework's interface.
#pragma once

#include <string>

#include "common/helpers/TypeNames.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/runtime/ServiceState.h"
#include "framework/singletons/ScriptableObjectHelper.h"

namespace Cairn::Singletons {

// Names the resources folder and the file name of a settings singleton.
class IScriptableObjectPath {
public:
    virtual ~IScriptableObjectPath() = default;
    virtual std::string GetFolder() = 0;
    virtual std::string GetObjectName() = 0;
};

// A settings asset TSettings (deriving from this class) found at TSettingsPath's folder and
// name.
template <class TSettings, class TSettingsPath>
class ScriptableObjectSingleton : public Engine::ScriptableObject {
public:
    // The loaded asset; on first use it is loaded and gets Init. An empty folder or name is
    // logged as an error and the load is tried all the same; a missing asset throws
    // Helpers::FileNotFoundException to the caller. Null with a warning once the asset
    // Instance answered has been destroyed.
    static TSettings* Instance();

    // Called once on the asset after it was loaded.
    virtual void Init() {}

    // The destroy handler: the asset that Instance answers going ends the singleton.
    ~ScriptableObjectSingleton() override {
        Statics& state = State();
        if (state._instance.Get() == static_cast<const ScriptableObject*>(this)) state.applicationIsQuitting = true;
    }

protected:
    ScriptableObjectSingleton() = default;

private:
    struct Statics {
        Engine::Ref<TSettings> _instance;
        bool applicationIsQuitting = false;
    };
    static Statics& State() { return Engine::ServiceState<Statics>(); }
};

template <class TSettings, class TSettingsPath>
TSettings* ScriptableObjectSingleton<TSettings, TSettingsPath>::Instance() {
    Statics& state = State();
    if (state.applicationIsQuitting) {
        Engine::Debug::LogWarning("Instance '" + TypeNames::FullName<TSettings>() +
                                  "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (!state._instance) {
        TSettingsPath settingsPath;
        const std::string folder = settingsPath.GetFolder();
        if (folder.empty()) Engine::Debug::LogError("path is null or empty");
        const std::string name = settingsPath.GetObjectName();
        if (name.empty()) Engine::Debug::LogError("file name is null or empty");
        TSettings* loaded = Helpers::ScriptableObjectHelper::LoadOrCreate<TSettings>(folder, name);
        State()._instance = loaded;
        loaded->Init();
    }
    return State()._instance.Get();
}

} // namespace Cairn::Singletons
