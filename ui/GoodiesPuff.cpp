/*
 * Runs a particle burst from creation to self-destruction. Invoke instantiates the template,
 * places the puff and its catcher, sets up the particle system and stores the callbacks. Update
 * then emits the particles, waits out the pause, switches the attractor on and finally destroys
 * the object when no particles remain. Completion is reported from OnDestroy, so it follows
 * however the puff ends.
 */
#include "ui/GoodiesPuff.h"

#include <limits>
#include <utility>

#include "common/helpers/CustomDebug.h"
#include "common/helpers/Help.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

GoodiesPuff* GoodiesPuff::Invoke(const Engine::Vector3& from, Engine::Transform* to, int quantity, std::function<void()> onCollision,
                                 Engine::Material* goody, float particleSize, const Engine::Vector2& catcherSize,
                                 std::function<void()> onCompleted, float gravityPover, float systemScale,
                                 const Engine::Vector2& rotationRange, const Engine::Vector2& startSpeedRange) {
    const Engine::Template* source = Engine::Template::Find(TEMPLATE);
    if (!source) {
        CustomDebug::LogError(std::string("GoodiesPuff: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(source);
    GoodiesPuff* puff = object ? object->GetComponent<GoodiesPuff>() : nullptr;
    // All parts are checked before anything is set up. The callbacks are not stored yet, so a
    // failed call returns null without running onCompleted.
    if (!puff || !puff->ParticleSystem || !puff->Gravitation) {
        CustomDebug::LogError("GoodiesPuff: the template lacks its particle system or attractor");
        if (object) Engine::Object::Destroy(object);
        return nullptr;
    }
    Engine::Transform* own = object->GetTransform();
    own->SetPosition(from + Engine::Vector3(0.0f, 0.0f, -10.0f));
    if (Engine::BoxCollider2D* marker = puff->GravityMarker.Get()) {
        // The catcher moves under the target so that it follows it; from here on it is no longer
        // part of the puff's own hierarchy.
        marker->GetTransform()->SetParent(to, false);
        marker->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        marker->SetSize(catcherSize);
    }
    // Set after the marker has left, so systemScale does not resize the catcher.
    own->SetLocalScale(Engine::Vector3(systemScale, systemScale, systemScale));
    Engine::ParticleSystem* system = puff->ParticleSystem.Get();
    // A null material keeps the one in the template.
    if (goody)
        if (auto* renderer = system->GetComponent<Engine::ParticleSystemRenderer>()) renderer->SetSharedMaterial(goody);
    Engine::MainModule& main = system->Main();
    main.startSize = particleSize;
    // Each particle's speed is picked between the two ends of the range, x the lower and y the
    // upper.
    main.startSpeed = Engine::MinMaxCurve(startSpeedRange.x, startSpeedRange.y);
    // The engine's start rotation is in degrees already.
    main.startRotation = Engine::MinMaxCurve(rotationRange.x, rotationRange.y);
    // Automatic seeding has to be off for the seed set next to be used.
    system->SetUseAutoRandomSeed(false);
    // The cast wraps negative draws into the unsigned range: -1 becomes 4294967295.
    system->SetRandomSeed(static_cast<std::uint32_t>(
        Help::Random().Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // Ready and empty, and running, so the particles emitted on the first frame move.
    system->Simulate(0.0f, true, true);
    system->Play(true);
    // Only stored here; the first Update emits them. With a quantity of 0 nothing is emitted, yet
    // the puff still passes through the pause and completes.
    puff->_count = quantity;
    puff->_onCollision = std::move(onCollision);
    puff->_onCompleted = std::move(onCompleted);
    puff->Gravitation->Strength = gravityPover;
    // Held off during the pause so that the particles can spread before they are pulled in.
    puff->Gravitation->SetEnabled(false);
    return puff;
}

void GoodiesPuff::Awake() {
    // Subscribed on waking, before Invoke stores the callback, which is why the handler checks for
    // an empty one.
    if (ParticleSystem) ParticleSystem->OnParticleCollision().Add(Engine::Delegate<void(Engine::Collider2D*)>(this, &GoodiesPuff::OnParticleCollision));
}

void GoodiesPuff::OnParticleCollision(Engine::Collider2D*) {
    if (_onCollision) _onCollision();
}

void GoodiesPuff::Update() {
    Engine::ParticleSystem* system = ParticleSystem.Get();
    // The count is looked at only after the attractor has started; an empty system before that,
    // such as before the first emission, must not end the puff.
    if (_ready) {
        // Every particle was caught or lived out its life: the puff is done.
        if (!system || system->ParticleCount() == 0) Engine::Object::Destroy(GetGameObject());
        return;
    }
    if (_count > 0) {
        if (system) system->Emit(_count);
        _count = 0;
    }
    if (_gravityPause > 0.0f) {
        // The pause starts in the emitting frame: with 0.25 s frames it reaches 0 in the fourth,
        // the attractor starts in the fifth and the sixth is the first to check for remaining
        // particles.
        _gravityPause -= Engine::Time::DeltaTime();
        return;
    }
    if (Gravitation) Gravitation->SetEnabled(true);
    // The speed limit that slowed the burst would otherwise hold back the attractor's pull.
    if (system) system->LimitVelocityOverLifetime().enabled = false;
    _ready = true;
}

void GoodiesPuff::OnDestroy() {
    // The marker sits under the target, so destroying the puff does not take it along.
    if (Engine::BoxCollider2D* marker = GravityMarker.Get()) Engine::Object::Destroy(marker->GetGameObject());
    if (_onCompleted) _onCompleted();
    _onPreDestroyed.Invoke(this);
}
