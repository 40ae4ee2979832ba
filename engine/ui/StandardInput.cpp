/*
 * Registers the component as a gesture input source when enabled and unregisters it when disabled.
 */
#include "engine/ui/StandardInput.h"

#include "engine/gestures/GestureSystem.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

void StandardInput::OnEnable() {
    if (Runtime* runtime = Runtime::Instance()) runtime->GetService<GestureSystem>().AddInputSource(this);
}

void StandardInput::OnDisable() {
    // With no runtime or no gesture system, nothing is left to remove.
    if (Runtime* runtime = Runtime::Instance())
        if (GestureSystem* system = runtime->FindService<GestureSystem>()) system->RemoveInputSource(this);
}

} // namespace Engine
