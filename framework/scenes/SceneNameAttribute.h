// The scene-name mark of a root class: names the scene asset that holds a root of that class,
// so code can open the scene knowing only the class (the wait screens do).
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Cairn {

// The scene a root class lives in. A class carries it by declaring
//     static Cairn::SceneNameAttribute GetSceneNameAttribute();
// and its subclasses inherit it.
struct SceneNameAttribute {
    explicit SceneNameAttribute(std::string sceneName) : SceneName(std::move(sceneName)) {}
    std::string SceneName;
};

// The mark of T (its own or an inherited one), or none when T carries no mark.
template <class T>
std::optional<SceneNameAttribute> FindSceneNameAttribute() {
    if constexpr (requires { { T::GetSceneNameAttribute() } -> std::convertible_to<SceneNameAttribute>; })
        return SceneNameAttribute(T::GetSceneNameAttribute());
    else
        return std::nullopt;
}

} // namespace Cairn
