/*
 * Takes the renderer's material on first use and keeps it in _material, through which both
 * accessors then reach the float.
 */
#include "ui/HexelsController.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

Engine::Material* HexelsController::GetMaterial() {
    // A missing renderer is not remembered, so a later call looks for it again.
    if (!_material)
        if (auto* renderer = GetComponent<Engine::MeshRenderer>()) _material = renderer->Material();
    return _material.Get();
}

float HexelsController::AnimationProgress() {
    Engine::Material* material = GetMaterial();
    return material ? material->GetFloat("_Value") : 0.0f;
}

void HexelsController::SetAnimationProgress(float value) {
    if (Engine::Material* material = GetMaterial()) material->SetFloat("_Value", value);
}
