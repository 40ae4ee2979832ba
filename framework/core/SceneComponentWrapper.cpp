/*
 * Looks up a component's transform and whether it is a rect transform, remembering both for later
 * calls.
 */
#include "framework/core/SceneComponentWrapper.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace Cairn {

Engine::Transform* SceneComponentWrapper::FetchTransform() {
    _transform = GetTransform();
    return _transform;
}

Engine::RectTransform* SceneComponentWrapper::rectTransform() {
    if (!HasRectTransform()) {
        Engine::GameObject* owner = GetGameObject();
        Engine::Debug::LogErrorFormat("{0}: the object has a plain transform and cannot take a rect transform",
                                      owner ? owner->Name() : std::string());
        return nullptr;
    }
    // HasRectTransform has already proved the type, so the unchecked cast is enough.
    return static_cast<Engine::RectTransform*>(transform());
}

bool SceneComponentWrapper::HasRectTransform() {
    // False also stands for "not checked yet", so a plain transform goes through the cast again on
    // each call.
    if (!_hasRectTransform) _hasRectTransform = dynamic_cast<Engine::RectTransform*>(transform()) != nullptr;
    return _hasRectTransform;
}

} // namespace Cairn
