// A tween target that colours the object's own material: the mesh renderer's per-object
// instance of its material, so other objects with the same material asset keep their colour.
#pragma once

#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

// Tweens "_Color" of the mesh renderer's own material; transform and visibility as the base.
class MeshMatTweenTarget : public Tween::TweenTarget {
public:
    MeshMatTweenTarget() = default;

    // The material's "_Color". Both throw Engine::NullReferenceException when the object had
    // no mesh renderer with a material when the component woke, or that material is gone.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;

protected:
    void Awake() override;

private:
    Engine::Material& Source() const;

    Engine::Ref<Engine::Material> _material;
};
