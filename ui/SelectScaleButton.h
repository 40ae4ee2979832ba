// A scale button with a selected state, shown by a shader fill of its polygon mesh that runs
// over 0.25 s.
#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "ui/ScaleButton.h"

namespace Engine {
class Material;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

// The renderer's material must have the floats "_NumberOfPolygons" and "_Filled".
class SelectScaleButton : public ScaleButton {
public:
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<Engine::MeshFilter> _filter;

    // The button's own copy of the renderer's material, made on first use with
    // "_NumberOfPolygons" set to the shared mesh's triangle count and "_Filled" to 0, and
    // given to the renderer. Null, with an error, without a renderer, material or mesh.
    Engine::Material* Material();

    bool Selected() const { return _selected; }
    // A change stops the running fill and runs "_Filled" up to 1 (selected) or down to 0,
    // by 4 per second; setting the value it has starts nothing.
    void SetSelected(bool value);

protected:
    void OnDestroy() override;

private:
    Engine::Routine Fill(float from, float direction);

    Engine::Ref<Engine::Material> _material;
    bool _selected = false;
};
