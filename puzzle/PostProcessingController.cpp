/*
 * Moves the profile's chromatic aberration in timed ramps started by the sphere's state events.
 * SetNewAberrationValue works out a rate and a duration, and Update adds rate times frame time
 * until the duration is up. The current intensity is kept in the profile and not in the component,
 * so each step reads it back first.
 */
#include "puzzle/PostProcessingController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "puzzle/SphereObject.h"

void PostProcessingController::OnEnable() {
    SphereObject::OnSphereStateChange().Add({this, &PostProcessingController::OnSphereStateChange});
}

void PostProcessingController::OnDisable() {
    // Has to name the same object and method as OnEnable did, or the subscription would stay.
    SphereObject::OnSphereStateChange().Remove({this, &PostProcessingController::OnSphereStateChange});
}

void PostProcessingController::OnSphereStateChange(SphereState state) {
    // Other states leave a running ramp as it is.
    if (state == SphereState::Initializing) SetNewAberrationValue(aberrationCoefficient);
    else if (state == SphereState::AutoComplete) SetNewAberrationValue(0.0f);
}

float PostProcessingController::CurrentIntensity() const {
    const Engine::PostProcessingProfile* profile = postProcessingProfile.Get();
    return profile ? profile->chromaticAberration.GetSettings().intensity : 0.0f;
}

void PostProcessingController::SetIntensity(float value) {
    Engine::PostProcessingProfile* profile = postProcessingProfile.Get();
    if (!profile) return;
    // The whole settings block is copied, changed and written back, so the other values in it are
    // kept.
    Engine::ChromaticAberrationModel::Settings settings = profile->chromaticAberration.GetSettings();
    settings.intensity = value;
    profile->chromaticAberration.SetSettings(settings);
}

void PostProcessingController::SetNewAberrationValue(float value) {
    Engine::PostProcessingProfile* profile = postProcessingProfile.Get();
    if (!profile) return;
    isAberrationChangingCoefficient = true;
    // A ramp of no length would divide by zero: it holds and steps to the value at its end.
    currentAberrationChangingCoefficient = availabilityTime > 0.0f ? (value - CurrentIntensity()) / availabilityTime : 0.0f;
    resultAberrationValue = value;
    currentAberrationChangingTime = 0.0f;
    // The sign of the rate picks the duration: with an availabilityTime of 2, going from 0 to 0.6
    // runs at 0.3 per second for 2 s, and going back runs at -0.3 for unavailabilityTime.
    fullAberrationChangingTime = currentAberrationChangingCoefficient > 0.0f ? availabilityTime : unavailabilityTime;
    if (value > 0.0f) profile->chromaticAberration.SetEnabled(true);
}

void PostProcessingController::Update() {
    if (!isAberrationChangingCoefficient) return;
    Engine::PostProcessingProfile* profile = postProcessingProfile.Get();
    if (!profile) {
        // Losing the profile cancels the ramp; it does not resume later.
        isAberrationChangingCoefficient = false;
        return;
    }
    const float dt = Engine::Time::DeltaTime();
    currentAberrationChangingTime += dt;
    if (currentAberrationChangingTime >= fullAberrationChangingTime) {
        // Writes the target itself, so uneven frame times leave no remainder.
        SetIntensity(resultAberrationValue);
        isAberrationChangingCoefficient = false;
        currentAberrationChangingTime = 0.0f;
        if (Engine::Mathf::Approximately(resultAberrationValue, 0.0f)) profile->chromaticAberration.SetEnabled(false);
        return;
    }
    SetIntensity(CurrentIntensity() + currentAberrationChangingCoefficient * dt);
}
