// The common component base of the framework's own component singletons (EngineSingleton
// and EnginePrefabSingleton): the hook a singleton receives once its object has been made.
#pragma once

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

} // namespace Cairn::Singletons
