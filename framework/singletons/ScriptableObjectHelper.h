// Loading a settings asset from a folder and file name of the resources, for the settings
// singletons whose path a class of their own names. It never creates an asset.
#pragma once

#include <stdexcept>
#include <string>

#include "common/helpers/TypeNames.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Cairn::Helpers {

// A settings asset the resources do not hold at the path asked for.
class FileNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Settings assets by folder and name.
class ScriptableObjectHelper {
public:
    ScriptableObjectHelper() = delete;

    // The T at "{folder}/{fileName}", with the log line "An instance of <type> was loaded.".
    // Throws FileNotFoundException ("<type> not found at <path>") when there is none.
    template <class T>
    static T* LoadOrCreate(const std::string& folder, const std::string& fileName) {
        const std::string path = Engine::Format("{0}/{1}", folder, fileName);
        const std::string type = TypeNames::FullName<T>();
        T* asset = Engine::Resources::Load<T>(path);
        if (!asset) throw FileNotFoundException(type + " not found at " + path);
        Engine::Debug::Log("An instance of " + type + " was loaded.");
        return asset;
    }
};

} // namespace Cairn::Helpers
