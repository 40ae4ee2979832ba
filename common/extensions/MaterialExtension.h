// Light-map textures of materials: a material carries its baked light either as "_Lightmap"
// or, on ambient-occlusion shaders, as "_AO"; these helpers read and write whichever it has.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace MaterialExtension {

inline constexpr const char* LIGHTMAP_KEY = "_Lightmap";
inline constexpr const char* AO_KEY = "_AO";

// Whether the material has the property "_AO".
bool IsAOMaterial(const Engine::Material* mat);

// The texture of "_Lightmap" when the material has that property, else of "_AO" when it has
// that one, else null.
Engine::Object* GetLightmapTexture(const Engine::Material* mat);

// Sets `texture` on "_Lightmap" when present, else on "_AO" when present, else nothing.
void SetLightmapTexture(Engine::Material* mat, Engine::Object* texture);

} // namespace MaterialExtension
