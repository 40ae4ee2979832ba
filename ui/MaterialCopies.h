// Making a component's own material: a copy of a material resource, or else a new material
// on the shader of that name. The glares, the flat puzzle and the photo preview draw through
// such copies.
#pragma once

#include <string>

#include "engine/render/Material.h"

// The one place a material is instantiated from a resource path.
class MaterialCopies {
public:
    // A new material from the material resource at `path`, or else on the shader of that
    // name; null (logged) when there is neither.
    static Engine::Material* Instantiate(const std::string& path);
};
