// A component that removes a one-shot particle effect's object once its particle system has
// fired and emptied (or at once when there is no system), after an optional delay.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

// Watches a particle system and destroys its own object when the effect is over.
class ParticleHelper : public Engine::Behaviour {
public:
    ParticleHelper() = default;

    // A sprite reference kept for the effect's users; the helper itself never reads it.
    Engine::Sprite* Sprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite) { _sprite.Reset(sprite); }
    // The watched system; taken from the helper's own object on the first frame when unset.
    Engine::ParticleSystem* System() const { return _system.Get(); }
    void SetSystem(Engine::ParticleSystem* system) { _system.Reset(system); }
    // Seconds of scaled time to wait once the effect is over before destroying the object.
    float DestroyDelay() const { return _destroyDelay; }
    void SetDestroyDelay(float seconds) { _destroyDelay = seconds; }
    // Whether the system has had a live particle since the helper started watching.
    bool WasFired() const { return _wasFired; }
    // Called once, just before the object is scheduled for destruction.
    void SetOnDestroy(std::function<void()> callback) { _onDestroy = std::move(callback); }

protected:
    // A system that has not fired yet keeps the object; one that fired and is empty, or no
    // system at all, counts the delay down and then destroys the object (deferred).
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Sprite> _sprite;
    Engine::Ref<Engine::ParticleSystem> _system;
    float _destroyDelay = 0.0f;
    bool _wasFired = false;
    // Set once the object is scheduled to go, so the callback runs only once.
    bool _destroying = false;
    std::function<void()> _onDestroy;
};
