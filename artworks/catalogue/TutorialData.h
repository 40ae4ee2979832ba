// One tutorial match of the catalogue: which artwork it plays, while which completed count
// it applies, and the sphere's start rotation and angle limits.
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/resources/FieldVisitor.h"

// A tutorial match record.
struct TutorialData {
    std::string workName;
    // The record applies while the player's completed-artwork count equals this value.
    int completeArtworkCount = 0;
    // Degrees.
    Engine::Vector3 tutorialStartRotation{};
    float minAngles = 0.0f;
    float maxAngles = 0.0f;

    void Describe(Engine::FieldVisitor& v) {
        v("workName", workName);
        v("completeArtworkCount", completeArtworkCount);
        v("tutorialStartRotation", tutorialStartRotation);
        v("minAngles", minAngles);
        v("maxAngles", maxAngles);
    }
};
