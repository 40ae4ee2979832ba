// Help's tween effects: a press bounce and a release bounce of a transform, and a floating
// text that rises, fades out and removes itself. The tweens themselves come from the tween
// library, which registers them at start-up (FrameworkTweens::Register).
#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Font;
class GameObject;
class Transform;
} // namespace Engine

namespace Tween {
class ITarget;
} // namespace Tween

namespace Help {

// The tags the two bounces run under; each bounce stops both before it starts, so the
// later one takes over from the scale reached so far.
inline constexpr int BOUNCE_OUTER_TAG = 69;
inline constexpr int BOUNCE_INNER_TAG = 96;

// The press bounce: x and y scale to 0.8 in 0.1 s, then back to 1 in 0.4 s through an
// elastic-out ease (period pi/4), in the default time mode. Throws
// Engine::NullReferenceException for a null transform.
void BounceInner(Engine::Transform* transform);
// The release bounce: x and y scale to 1.2 in 0.3 s through an elastic-in ease of period
// -pi/4, then back to 1 in 0.4 s through an elastic-out ease (period pi/4). Throws
// Engine::NullReferenceException for a null transform.
void BounceOuter(Engine::Transform* transform);
// Adds the floating text's component to `object`, set to the font, size, colour and string,
// and answers it as the tween target the flight runs on. The text component belongs to the UI
// toolkit, which registers its maker at start-up (Ui::RegisterFloatingText).
using FloatingTextMaker = std::function<Tween::ITarget*(Engine::GameObject& object, const std::string& text,
                                                       Engine::Font* font, int size, const Engine::Color& color)>;
void SetFloatingTextMaker(FloatingTextMaker maker);

// The tweens behind the effects, as the tween library runs them: the two bounces of a
// transform (each throws Engine::NullReferenceException for a null transform), and the flight
// of a floating text's `label` on `object` (fade to `color` with alpha 0 while rising by
// `shift`, then the object's destroy). Without them every effect logs the error
// "<effect>: no effect tweens are registered" (BounceInner, BounceOuter, FlyAway) and does
// nothing.
struct EffectTweens {
    void (*bounceInner)(Engine::Transform* transform) = nullptr;
    void (*bounceOuter)(Engine::Transform* transform) = nullptr;
    void (*flyAway)(Tween::ITarget* label, Engine::GameObject* object, const Engine::Color& color, float shift) = nullptr;
};
void SetEffectTweens(const EffectTweens& tweens);

// Makes the object "FlyAwayText" with a text label at the world `position`; over 1.5 s its
// text fades to `color` with alpha 0 while it rises by `shift` in its parent's space
// (exponential-out), then the object is destroyed. Without a registered text maker it logs
// the error "FlyAway: no floating text maker is registered" and makes nothing.
void FlyAway(const std::string& text, Engine::Font* font, int size, const Engine::Color& color,
             const Engine::Vector3& position, float shift);

} // namespace Help
