// Exposes the progress value "_Value" of its object's own material copy.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Material;
}

class HexelsController : public Engine::MonoBehaviour {
public:
    // The material float "_Value"; 0 without a renderer.
    float AnimationProgress();
    void SetAnimationProgress(float value);

private:
    Engine::Material* GetMaterial();
    Engine::Ref<Engine::Material> _material;
};
