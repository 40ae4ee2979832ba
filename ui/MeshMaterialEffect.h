// The shared body of the mesh effects (the glare and the glow): a component that draws its
// object's mesh renderer with its own copy of the effect's material and destroys that copy
// with itself.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

// A mesh effect drawn by the component's own material copy; subclasses name the material and
// play the effect.
class MeshMaterialEffect : public Engine::MonoBehaviour {
public:
    // Editor value: the renderer that shows the effect.
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;

    // The component's own copy of the effect's material, made on first use; null (logged)
    // when neither the material nor its shader can be found.
    Engine::Material* Material();

protected:
    // `materialPath`: the resource the copy is made of (a constant of the subclass).
    explicit MeshMaterialEffect(const char* materialPath) : _materialPath(materialPath) {}

    // The renderer draws with the component's own material.
    void Awake() override;
    // The material the component made goes with it.
    void OnDestroy() override;

private:
    const char* _materialPath;
    Engine::Ref<Engine::Material> _material;
};
