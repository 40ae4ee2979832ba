/*
 * Runs an emitter's cycle and its particles: the frame's time goes to Step, which limits speeds,
 * moves and ages the live particles, handles collisions and then emits. Playback calls set flags
 * and counters, here and if asked on active descendants, and the next Step acts on them. Emission
 * cuts a step at cycle ends and gives a newborn the age it has when the step ends. EnsureCapacity
 * runs ahead of this work, so the particle array and burst counters fit the settings. Start values
 * use one random sequence per system, while over-lifetime blends are hashed from the particle's
 * own seed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

// Lower bound of the cycle length, which is a divisor and the amount by which each pass of the
// cycle loop advances.
constexpr float kMinimumDuration = 0.05f;
// Keeps a burst with no repeat limit moving forward in time; with an interval of 0 its loop in
// EmitRange would never reach the end of the range.
constexpr float kMinimumBurstInterval = 0.0001f;
constexpr float kFallbackFixedStep = 0.02f;
// A step longer than this many cycles is a bug upstream; the rest of it is dropped.
constexpr int kMaximumCyclesPerStep = 1000;
// In particles, not seconds: how far below a whole number the running emission count may fall and
// still count as reached.
constexpr float kCountSlack = 1e-4f;

// Salts of a particle's own random blends, one per setting, so each gets its own factor.
enum Salt : std::uint32_t { kSaltSize = 0x68E31DA4u, kSaltColor = 0xB5297A4Du, kSaltVelocity = 0x1B56C4E9u };

// A stable value in [0, 1) from a particle's seed and a salt (a finaliser of a 32-bit hash).
float ParticleRandom(std::uint32_t seed, std::uint32_t salt) {
    // Nothing is stored per setting: the same seed and salt give the same factor on every call, so
    // a particle's blend does not flicker between frames.
    std::uint32_t h = seed ^ salt;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216. Converting
    // all 32 bits could round up to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// A non-zero xorshift state from any seed.
std::uint32_t SeedState(std::uint32_t seed) {
    std::uint32_t h = seed + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // Each mixing step is reversible, so exactly one seed ends at 0. That state must be replaced,
    // because xorshift maps 0 to 0 and would repeat it forever.
    return h ? h : 0x2545F491u;
}

// Walks the active descendants of `transform` (not itself) and hands every system found to
// `action`, parents before children. No allocation.
template <class F>
void VisitChildSystems(const Transform& transform, F& action) {
    for (Transform* child : transform.Children()) {
        GameObject* object = child->GetGameObject();
        // An inactive object cuts off its whole subtree. Only the object's state is tested, so a
        // disabled system on an active object is still visited.
        if (!object || !object->ActiveInHierarchy()) continue;
        for (Component* component : object->Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component)) action(*system);
        VisitChildSystems(*child, action);
    }
}

} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// The system itself comes first and is not tested for being active. The action is passed on by
// reference, so a lambda's captures serve the whole walk.
template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    action(*this);
    if (!withChildren) return;
    if (Transform* transform = GetTransform()) VisitChildSystems(*transform, action);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) const {
    action(*this);
    if (!withChildren) return;
    // The walk hands out mutable systems; this wrapper narrows them to const before the caller's
    // action sees them.
    auto constAction = [&action](const ParticleSystem& system) { action(system); };
    if (Transform* transform = GetTransform()) VisitChildSystems(*transform, constAction);
}

// ---------------------------------------------------------------------------
// Playback
// ---------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEachSystem(withChildren, [stopBehavior](ParticleSystem& system) { system.StopSelf(stopBehavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEachSystem(withChildren, [=](ParticleSystem& system) { system.SimulateSelf(t, restart, fixedTimeStep); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    // Dying particles count as alive after emission ended, and a paused system that is still
    // emitting counts too.
    ForEachSystem(withChildren, [&alive](const ParticleSystem& system) {
        if (system.IsEmitting() || !system._particles.empty()) alive = true;
    });
    return alive;
}

void ParticleSystem::PlaySelf() {
    _paused = false;
    // Resuming keeps the time, burst counters and random state. A one-shot system whose emission
    // is over but whose particles still live also returns here, so it does not start a new cycle
    // until it has ended or been stopped.
    if (_playing) return;
    Restart();
    _playing = true;
    _emitting = true;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    // Particles left alive keep moving after this, because Step tests the pause flag and not the
    // playing flag.
    _playing = false;
    _emitting = false;
    _paused = false;
    _time = 0.0f;
    _emitAccumulator = 0.0f;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::SimulateSelf(float t, bool restart, bool fixedTimeStep) {
    if (restart) {
        _particles.clear();
        // Marking the system as stopped makes the next block run the restart, so both ways in
        // share one path.
        _playing = false;
    }
    if (!_playing) {
        Restart();
        _playing = true;
        _emitting = true;
    }
    // Step does nothing while paused, so the flag is lifted for the fast-forward and set again at
    // the end. The time is used as given; simulationSpeed is applied in Update alone.
    _paused = false;
    if (t > 0.0f) {
        if (fixedTimeStep) {
            float step = Time::FixedDeltaTime();
            if (!(step > 0.0f)) step = kFallbackFixedStep;
            // Whole steps by count, so rounding never adds or drops one.
            const double steps = std::floor(static_cast<double>(t) / step);
            for (double i = 0; i < steps; i += 1) Step(step);
            // With a step of 0.02, a time of 0.05 gives two whole steps and a rest of about 0.01.
            // A rest of a millionth of a second or less is taken as rounding and dropped.
            const float rest = t - static_cast<float>(steps * step);
            if (rest > 1e-6f) Step(rest);
        } else {
            Step(t);
        }
    }
    _paused = true;
}

void ParticleSystem::Restart() {
    _time = 0.0f;
    _emitAccumulator = 0.0f;
    // One counter per burst, matched by index. Live particles are not touched here; callers clear
    // them when they want that.
    _burstsFired.assign(_emission.bursts.size(), 0);
    std::uint32_t seed = _randomSeed;
    // Doubling and adding 1 makes the automatic seed odd, and the unsigned arithmetic keeps it
    // within 32 bits.
    if (_useAutoRandomSeed) seed = static_cast<std::uint32_t>(Random::Range(0, std::numeric_limits<int>::max())) * 2u + 1u;
    _rng = SeedState(seed);
    EnsureCapacity();
}

void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    // Emit can run outside a step, so world-space particles need the current placement and not the
    // one from the last step.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        if (Transform* transform = GetTransform()) {
            _emitterMatrix = transform->LocalToWorldMatrix();
            _emitterRotation = transform->Rotation();
        }
    }
    const float duration = std::max(kMinimumDuration, _main.duration);
    // These particles start at age 0, and the start curves are read at the current point of the
    // cycle. A count of 0 or less emits nothing.
    for (int i = 0; i < count; ++i) Spawn(0.0f, _time / duration);
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    // Since OnDisable stops and clears, enabling the object again starts a new cycle. Child
    // systems are not started from here.
    if (_main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    Step((_main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * _main.simulationSpeed);
}

// ---------------------------------------------------------------------------
// Simulation
// ---------------------------------------------------------------------------

void ParticleSystem::EnsureCapacity() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, _main.maxParticles));
    // Lowering maxParticles drops the particles at the end of the array, which are not necessarily
    // the oldest or the newest.
    if (_particles.size() > capacity) _particles.resize(capacity);
    if (_particles.capacity() < capacity) _particles.reserve(capacity);
    // Bursts added during play get a counter of 0, while the existing counters keep their values.
    if (_burstsFired.size() != _emission.bursts.size()) _burstsFired.resize(_emission.bursts.size(), 0);
}

void ParticleSystem::Step(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (_paused || !(dt > 0.0f)) return;
    EnsureCapacity();
    // Local-space particles need the rotation too when the velocity module is on, since
    // MoveParticles may have to convert between spaces. Without a transform the previous placement
    // stays in use.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World || _velocityOverLifetime.enabled) {
        if (Transform* transform = GetTransform()) {
            _emitterMatrix = transform->LocalToWorldMatrix();
            _emitterRotation = transform->Rotation();
        }
    }
    // Limiting first makes this step's movement use the damped speed. The over-lifetime velocity
    // is added later and is not limited.
    if (_limitVelocityOverLifetime.enabled) LimitVelocities();
    MoveParticles(dt);
    if (_collision.enabled) CollideWithColliders();
    // Emission follows the move because Spawn already advances a newborn by its age; in the other
    // order it would be aged twice.
    if (_playing && _emitting) EmitOverTime(dt);
    // A one-shot system ends once its cycle is over and its last particle died.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::MoveParticles(float dt) {
    const VelocityOverLifetimeModule& extra = _velocityOverLifetime;
    const bool worldParticles = _main.simulationSpace == ParticleSystemSimulationSpace::World;
    const bool worldExtra = extra.space == ParticleSystemSimulationSpace::World;
    // World velocity on local particles is turned by the inverse rotation, local velocity on world
    // particles by the rotation itself. Scale plays no part.
    const Quaternion toSimulation =
        extra.enabled && worldExtra != worldParticles ? (worldParticles ? _emitterRotation : Quaternion::Inverse(_emitterRotation))
                                                      : Quaternion::Identity();
    std::size_t i = 0;
    while (i < _particles.size()) {
        Particle& p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // The last particle fills the gap and the index stays put, so that particle is
            // processed next. Removal is cheap but does not keep the array's order.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        Vector3 velocity = p.velocity;
        if (extra.enabled) {
            const float age = p.NormalizedAge();
            // One factor serves all three axes, so a particle's x, y and z take the same relative
            // place between their limits.
            const float blend = ParticleRandom(p.randomSeed, kSaltVelocity);
            Vector3 added(extra.x.Evaluate(age, blend), extra.y.Evaluate(age, blend), extra.z.Evaluate(age, blend));
            if (worldExtra != worldParticles) added = toSimulation * added;
            velocity += added;
        }
        p.position += velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    const float duration = std::max(kMinimumDuration, _main.duration);
    // At the end of a cycle a looping system starts the next one, a one-shot one is done.
    auto endCycle = [this, duration] {
        if (_main.loop) {
            // The time restarts at 0 because the caller carries the overshoot in its remaining
            // time. The fractional emission count is kept, so a steady rate runs on across the
            // seam.
            _time = 0.0f;
            std::fill(_burstsFired.begin(), _burstsFired.end(), 0);
        } else {
            _time = duration;
            _emitting = false;
        }
    };
    // The duration may have been shortened below the playback time.
    if (_time >= duration) endCycle();
    float remaining = dt;
    // With a duration of 5, a time of 4.9 and a step of 0.3, the first pass emits for 4.9 to 5
    // with 0.2 left over, and the second emits for 0 to 0.2 of the next cycle.
    for (int cycles = 0; remaining > 0.0f && _emitting && cycles < kMaximumCyclesPerStep; ++cycles) {
        const float t0 = _time;
        const float end = t0 + remaining;
        if (end < duration) {
            EmitRange(t0, end, 0.0f, duration);
            _time = end;
            return;
        }
        // What is left of the step after this cycle ages the particles born in it.
        remaining = end - duration;
        EmitRange(t0, duration, remaining, duration);
        endCycle();
    }
}

void ParticleSystem::EmitRange(float t0, float t1, float tail, float duration) {
    // Disabled emission skips the particles, but EmitOverTime still advances the cycle.
    if (!_emission.enabled || !(t1 > t0)) return;
    const float cycleTime = t0 / duration;

    for (std::size_t b = 0; b < _emission.bursts.size(); ++b) {
        const Burst& burst = _emission.bursts[b];
        const float interval = std::max(kMinimumBurstInterval, burst.repeatInterval);
        int& fired = _burstsFired[b];
        while (burst.cycleCount <= 0 || fired < burst.cycleCount) {
            // A burst at 0.5 with interval 0.25 and three cycles falls at 0.5, 0.75 and 1. The
            // range excludes its end, so a burst exactly at t1 waits for the next range, and one
            // at the full duration does not fire.
            const float at = burst.time + static_cast<float>(fired) * interval;
            if (at >= t1) break;
            // Counted before the probability test, so a failed draw uses up that repeat and is not
            // tried again.
            ++fired;
            if (burst.probability < 1.0f && NextRandom() >= burst.probability) continue;
            const float value = burst.count.Evaluate(at / duration, NextRandom());
            const int count = static_cast<int>(std::floor(value + 0.5f));
            // An unfired burst may lie before t0; its particles then get the whole time since its
            // moment as age.
            const float age = std::max(0.0f, t1 - at) + tail;
            for (int k = 0; k < count; ++k) Spawn(age, at / duration);
        }
    }

    // The rate is sampled once, at the start of the range, and held for all of it, so long steps
    // follow a changing rate more coarsely.
    const float rate = _emission.rateOverTime.Evaluate(cycleTime, NextRandom());
    if (rate > 0.0f) {
        const float total = _emitAccumulator + rate * (t1 - t0);
        // A little slack, so a count that float sums land just short of is not a frame late.
        const int count = static_cast<int>(std::floor(total + kCountSlack));
        for (int k = 1; k <= count; ++k) {
            // The k-th particle is born where the running count crosses k.
            const float bornAt = t0 + (static_cast<float>(k) - _emitAccumulator) / rate;
            Spawn(std::max(0.0f, t1 - bornAt) + tail, std::min(bornAt, t1) / duration);
        }
        _emitAccumulator = std::max(0.0f, total - static_cast<float>(count));
    }
}

void ParticleSystem::Spawn(float age, float cycleTime) {
    // A full system returns before drawing, so refused particles do not advance the random
    // sequence.
    if (static_cast<int>(_particles.size()) >= std::max(0, _main.maxParticles)) return;
    // Each setting draws a number even if its mode ignores it, so changing a mode does not shift
    // later draws. Reordering these lines changes what a fixed seed produces.
    const float lifetime = _main.startLifetime.Evaluate(cycleTime, NextRandom());
    const float speed = _main.startSpeed.Evaluate(cycleTime, NextRandom());
    const float size = _main.startSize.Evaluate(cycleTime, NextRandom());
    const float rotation = _main.startRotation.Evaluate(cycleTime, NextRandom());
    const Color color = _main.startColor.Evaluate(cycleTime, NextRandom());

    Vector3 position;
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (_shape.enabled) {
        const float radius = std::max(0.0f, _shape.radius);
        switch (_shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // A uniform direction, then a uniform distance inside the ball.
            const float z = NextRandom() * 2.0f - 1.0f;
            const float a = NextRandom() * 2.0f * Mathf::PI;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vector3(r * std::cos(a), r * std::sin(a), z);
            if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            // Volume grows with the cube of the distance, so the cube root keeps the centre from
            // being crowded: a draw of 0.125 lands at half the radius.
            position = direction * (radius * std::cbrt(NextRandom()));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            // A point of the base disc; the direction opens with its distance from the axis.
            const float a = NextRandom() * 2.0f * Mathf::PI;
            // Area grows with the square of the distance, so a draw of 0.25 lands halfway out.
            const float d = std::sqrt(NextRandom());
            const Vector3 across(std::cos(a) * d, std::sin(a) * d, 0.0f);
            position = across * radius;
            // The clamp stays short of 90 degrees, where the tangent has no finite value. At 45
            // degrees a rim particle leaves at 45 degrees and a central one straight along the
            // axis, even if the radius is 0.
            const float spread = std::tan(Mathf::Clamp(_shape.angle, 0.0f, 89.9f) * Mathf::Deg2Rad);
            direction = (across * spread + Vector3(0.0f, 0.0f, 1.0f)).Normalized();
            break;
        }
        }
    }
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        position = _emitterMatrix.MultiplyPoint3x4(position);
        // Rotation alone is applied, so the object's scale moves the spawn point but does not
        // change the speed.
        direction = _emitterRotation * direction;
    }

    // Drawn even when the particle is born dead, so the sequence does not depend on the step.
    const std::uint32_t seed = NextRandomBits();
    if (!(lifetime > age)) return;
    Particle& p = _particles.emplace_back();
    p.velocity = direction * speed;
    // Moving the newborn along its path by its age spreads one step's particles out instead of
    // stacking them at the emitter.
    p.position = position + p.velocity * age;
    p.rotation = rotation;
    p.angularVelocity = 0.0f;
    p.startSize = size;
    p.startColor = color;
    p.startLifetime = lifetime;
    p.remainingLifetime = lifetime - age;
    p.randomSeed = seed;
}

// ---------------------------------------------------------------------------
// Particles
// ---------------------------------------------------------------------------

int ParticleSystem::GetParticles(std::vector<Particle>& particles) const {
    particles.resize(_particles.size());
    std::copy(_particles.begin(), _particles.end(), particles.begin());
    return static_cast<int>(_particles.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
    EnsureCapacity();
    // A negative size becomes 0, and the upper bound cannot fall below 0, as clamp requires.
    const int count = std::clamp(size, 0, std::min(static_cast<int>(particles.size()), std::max(0, _main.maxParticles)));
    _particles.assign(particles.begin(), particles.begin() + count);
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!_sizeOverLifetime.enabled) return particle.startSize;
    // The module's value is a factor on the start size: a start size of 2 and a value of 0.5 give
    // 1. The salt differs from the colour's, so the two blends vary separately.
    return particle.startSize *
           _sizeOverLifetime.size.Evaluate(particle.NormalizedAge(), ParticleRandom(particle.randomSeed, kSaltSize));
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!_colorOverLifetime.enabled) return particle.startColor;
    return particle.startColor *
           _colorOverLifetime.color.Evaluate(particle.NormalizedAge(), ParticleRandom(particle.randomSeed, kSaltColor));
}

// ---------------------------------------------------------------------------
// Random numbers (xorshift32, one sequence per system)
// ---------------------------------------------------------------------------

std::uint32_t ParticleSystem::NextRandomBits() {
    // The state must not be 0; SeedState ensures that at each restart, and these shifts never turn
    // a non-zero state into 0.
    std::uint32_t x = _rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _rng = x;
    return x;
}

// Stays below 1, so a burst probability of 0 fails on every draw.
float ParticleSystem::NextRandom() { return static_cast<float>(NextRandomBits() >> 8) * (1.0f / 16777216.0f); }

} // namespace Engine
