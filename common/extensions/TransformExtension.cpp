/*
 * Changes one coordinate of a transform by reading the whole position, replacing one axis and
 * writing it back, and builds a transform's path from the root. The setters use the transform
 * without a null test, so they need a valid one.
 */
#include "common/extensions/TransformExtension.h"

#include <vector>

#include "common/extensions/VectorsExtensions.h"
#include "engine/scene/GameObject.h"

namespace TransformExtension {

void SetLocalPositionX(Engine::Transform* t, float x) { t->SetLocalPosition(VectorsExtensions::SetX(t->LocalPosition(), x)); }

void SetLocalPositionY(Engine::Transform* t, float y) { t->SetLocalPosition(VectorsExtensions::SetY(t->LocalPosition(), y)); }

void SetLocalPositionZ(Engine::Transform* t, float z) { t->SetLocalPosition(VectorsExtensions::SetZ(t->LocalPosition(), z)); }

void SetGlobalPositionX(Engine::Transform* t, float x) { t->SetPosition(VectorsExtensions::SetX(t->Position(), x)); }

void SetGlobalPositionY(Engine::Transform* t, float y) { t->SetPosition(VectorsExtensions::SetY(t->Position(), y)); }

void SetGlobalPositionZ(Engine::Transform* t, float z) { t->SetPosition(VectorsExtensions::SetZ(t->Position(), z)); }

// A null transform gives an empty text, as no level is collected.
std::string FullTransformName(const Engine::Transform* t) {
    std::vector<const Engine::Transform*> levels;
    for (const Engine::Transform* level = t; level; level = level->Parent()) levels.push_back(level);
    std::string name;
    // Levels were collected from the object up to the root, so they are read in reverse: hand,
    // arm, body gives "/body/arm/hand".
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        name += '/';
        name += (*it)->GetGameObject()->Name();
    }
    return name;
}

} // namespace TransformExtension
