// The hand-over record of one match: the artwork to play, the state it starts from, and the
// tutorial's start rotation and angle limits. A plain record with no behaviour.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"

class ArtworkData;
class ArtworkStateData;

// One match's input, made by the catalogue, a gallery cell or the photo import.
struct GameplayData {
    // Owned by the catalogue (or by whoever made it for a photo puzzle).
    ::ArtworkData* ArtworkData = nullptr;
    // The state the match starts from; null: the screen makes a fresh one.
    std::shared_ptr<::ArtworkStateData> ArtworkStateData;
    bool Tutorial = false;
    // Degrees.
    Engine::Vector3 tutorialStartRotation;
    float maxAngleOnTutorial = 0.0f;
    float minAngleOnTutorial = 0.0f;
    // The match restarts the artwork from an empty state and is not counted.
    bool isRestarted = false;
};
