// Ramps the chromatic aberration of the post-processing stack with the sphere's state: in
// while the sphere is set up, out when the autocomplete begins, so the colour fringes are
// there while the player works and gone when the picture completes.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/PostProcessing.h"
#include "engine/scene/Component.h"

enum class SphereState;

// The ramp component; listens to SphereObject::OnSphereStateChange while enabled.
class PostProcessingController : public Engine::MonoBehaviour {
public:
    // Editor values.
    Engine::Ref<Engine::PostProcessingProfile> postProcessingProfile;
    // Length of the ramp in, and the divisor of every ramp's rate.
    float availabilityTime = 0.0f;
    // Length of the ramp out.
    float unavailabilityTime = 0.0f;
    // Target intensity while the sphere plays.
    float aberrationCoefficient = 0.0f;

    // Starts a ramp of the intensity from where it stands towards `value`, replacing a
    // running one: at (value - current) / availabilityTime per second, for availabilityTime
    // when that rate is above 0, else for unavailabilityTime, ending with the intensity at
    // `value`. A value above 0 switches the effect on at once; a ramp that ends at about 0
    // switches it off. An availabilityTime of 0 or less gives a rate of 0, so the ramp holds
    // and then steps to `value`. Nothing happens without a profile.
    void SetNewAberrationValue(float value);

    // The running ramp, for the editor and tests.
    bool IsAberrationChanging() const { return isAberrationChangingCoefficient; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSphereStateChange(SphereState state);
    float CurrentIntensity() const;
    void SetIntensity(float value);

    bool isAberrationChangingCoefficient = false;
    float currentAberrationChangingTime = 0.0f;
    float currentAberrationChangingCoefficient = 0.0f;
    float fullAberrationChangingTime = 0.0f;
    float resultAberrationValue = 0.0f;
};
