// Changing one component of a transform's local or world position, and the full path name
// of a transform from its root ("/A/B/C").
#pragma once

#include <string>

#include "engine/scene/Transform.h"

namespace TransformExtension {

// The local position with one component replaced.
void SetLocalPositionX(Engine::Transform* t, float x);
void SetLocalPositionY(Engine::Transform* t, float y);
void SetLocalPositionZ(Engine::Transform* t, float z);

// The world position with one component replaced.
void SetGlobalPositionX(Engine::Transform* t, float x);
void SetGlobalPositionY(Engine::Transform* t, float y);
void SetGlobalPositionZ(Engine::Transform* t, float z);

// "/" and the name for each level from the root down to `t` (C under B under A: "/A/B/C");
// empty for null.
std::string FullTransformName(const Engine::Transform* t);

} // namespace TransformExtension
