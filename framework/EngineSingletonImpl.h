// The common component base of the framework's own component singletons (EngineSingleton
// and EnginePrefabSingleton): the hook a singleton receives once its object has been made.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Cairn::Singletons {

// A framework singleton component.
class EngineSingletonImpl : public Engine::MonoBehaviour {
public:
    // Called once on a singleton the framework made, with the object made for it; the
    // framework does not call it on a singleton it found in the scenes.
    virtual void Init(Engine::GameObject* root) {}

protected:
    EngineSingletonImpl() = default;
};

// The live (not yet destroyed) components of type T in the loaded scenes, in search order;
// both component singletons start from this list.
template <class T>
std::vector<T*> FindLiveSingletons() {
    std::vector<T*> found;
    for (T* candidate : Engine::GameObject::FindObjectsOfType<T>())
        if (!candidate->IsMarkedForDestroy()) found.push_back(candidate);
    return found;
}

} // namespace Cairn::Singletons
