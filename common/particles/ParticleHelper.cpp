/*
 * Checks the effect after each frame's updates and spends the delay only while no particle is
 * alive.
 */
#include "common/particles/ParticleHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void ParticleHelper::LateUpdate() {
    if (_destroying) return;
    if (!_system) _system.Reset(GetGameObject()->GetComponent<Engine::ParticleSystem>());
    if (Engine::ParticleSystem* system = _system.Get()) {
        if (system->ParticleCount() > 0) {
            _wasFired = true;
            // Returning here also halts a countdown already begun; it resumes with the seconds
            // left once the system is empty.
            return;
        }
        if (!_wasFired) return;
    }
    if (_destroyDelay > 0.0f) {
        _destroyDelay -= Engine::Time::DeltaTime();
        return;
    }
    _destroying = true;
    if (_onDestroy) _onDestroy();
    Engine::Object::Destroy(GetGameObject());
}
