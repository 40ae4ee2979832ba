/*
 * Passes the enabled switch and the routine calls on to the current runtime; without one, starting
 * a routine gives an empty handle and stopping does nothing.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace Engine {

Transform* Component::GetTransform() const { return _gameObject ? _gameObject->GetTransform() : nullptr; }

// Not yet attached to an object, or without a runtime, only the flag is stored and no lifecycle
// call follows.
void Behaviour::SetEnabled(bool enabled) {
    if (Runtime* runtime = Runtime::Instance(); runtime && GetGameObject())
        runtime->SetEnabled(*this, enabled);
    else
        _enabled = enabled;
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->StartRoutine(*this, std::move(routine)) : Coroutine{};
}

void MonoBehaviour::StopCoroutine(Coroutine coroutine) {
    if (Runtime* runtime = Runtime::Instance(); runtime && coroutine) runtime->StopRoutine(coroutine);
}

void MonoBehaviour::StopAllCoroutines() {
    if (Runtime* runtime = Runtime::Instance()) runtime->StopRoutinesOf(*this);
}

} // namespace Engine
