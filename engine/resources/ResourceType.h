// What a typed resource request asks for: which kinds of source can produce the type, how
// to test a loaded object against it and, for a settings class, how to make a fresh one
// when the file does not name its class.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Template.h"

namespace Engine {

// Bit flags: the sources an asset can come from.
enum ResourceKind : unsigned {
    kResourceTemplate = 1u << 0,  // object templates registered in code
    kResourceSettings = 1u << 1,  // .json files holding a settings asset
    kResourceText = 1u << 2,      // .txt .json .bytes .csv .xml
    kResourceTexture = 1u << 3,   // .png .jpg .jpeg
    kResourceAudio = 1u << 4,     // .wav
    kResourceMesh = 1u << 5,      // .mesh (the game's binary mesh files)
};

// A type-erased description of the T in Resources::Load<T>.
struct ResourceType {
    // The ResourceKind bits that can yield a T.
    unsigned kinds = 0;
    // Whether a loaded object is a T.
    bool (*accepts)(const Object* object) = nullptr;
    // Makes a T with its defaults for a settings file without "$type"; null when T is not
    // a concrete settings class.
    std::unique_ptr<ScriptableObject> (*makeSettings)() = nullptr;
    // For messages.
    std::string name;
};

namespace detail {
// Whether a source kind whose class is Kind can answer a request for T: T is Kind, one of
// its bases, or a class derived from it (settings classes).
template <class T, class Kind>
constexpr bool Yields = std::is_base_of_v<T, Kind> || std::is_base_of_v<Kind, T>;
} // namespace detail

// The description of T, made once per type.
template <class T>
const ResourceType& ResourceTypeOf() {
    static_assert(std::is_base_of_v<Object, T>, "resources are engine objects");
    static const ResourceType type = [] {
        ResourceType t;
        if constexpr (detail::Yields<T, Template>) t.kinds |= kResourceTemplate;
        if constexpr (detail::Yields<T, ScriptableObject>) t.kinds |= kResourceSettings;
        if constexpr (detail::Yields<T, TextAsset>) t.kinds |= kResourceText;
        if constexpr (detail::Yields<T, Texture2D>) t.kinds |= kResourceTexture;
        if constexpr (detail::Yields<T, AudioClip>) t.kinds |= kResourceAudio;
        if constexpr (detail::Yields<T, Mesh>) t.kinds |= kResourceMesh;
        t.accepts = [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; };
        if constexpr (std::is_base_of_v<ScriptableObject, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T> && !std::is_same_v<T, ScriptableObject>)
            t.makeSettings = [] { return std::unique_ptr<ScriptableObject>(std::make_unique<T>()); };
        t.name = DemangledTypeName(typeid(T));
        return t;
    }();
    return type;
}

} // namespace Engine
