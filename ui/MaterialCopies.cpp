/*
 * Tries a material resource first and a shader second; each successful call returns a new
 * material, and no reference to it is kept here.
 */
#include "ui/MaterialCopies.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"

Engine::Material* MaterialCopies::Instantiate(const std::string& path) {
    // Copying keeps later property changes off the loaded resource.
    if (Engine::Material* source = Engine::Resources::Load<Engine::Material>(path)) return Engine::Material::Copy(*source);
    if (Engine::Shader* shader = Engine::Shader::Find(path)) return Engine::Material::Create(shader);
    Engine::Debug::LogError(Engine::Format("Puzzle: no material or shader \"{0}\"", path));
    return nullptr;
}
