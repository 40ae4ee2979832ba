// A rotation and a time, kept together.
#pragma once

#include "engine/math/Vector3.h"

// A plain record.
struct VideoInfo {
    Engine::Vector3 rotation;
    float time = 0.0f;
};
