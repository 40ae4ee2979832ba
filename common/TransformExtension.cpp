/*
 * Changes one coordinate of a transform and builds its full path name. Each setter reads the whole
 * position, replaces one component and writes it back, in parent space for the local ones and
 * world space for the global ones. The setters need a transform that is not null.
 */
#include "common/TransformExtension.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace TransformExtension {

void SetLocalPositionX(Engine::Transform* t, float x) {
    Engine::Vector3 p = t->LocalPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void SetLocalPositionY(Engine::Transform* t, float y) {
    Engine::Vector3 p = t->LocalPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

void SetLocalPositionZ(Engine::Transform* t, float z) {
    Engine::Vector3 p = t->LocalPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

void SetGlobalPositionX(Engine::Transform* t, float x) {
    Engine::Vector3 p = t->Position();
    p.x = x;
    t->SetPosition(p);
}

void SetGlobalPositionY(Engine::Transform* t, float y) {
    Engine::Vector3 p = t->Position();
    p.y = y;
    t->SetPosition(p);
}

void SetGlobalPositionZ(Engine::Transform* t, float z) {
    Engine::Vector3 p = t->Position();
    p.z = z;
    t->SetPosition(p);
}

std::string FullTransformName(const Engine::Transform* t) {
    std::vector<const Engine::Transform*> levels;
    // Levels are gathered from the object up to its root and joined in reverse: a Button under
    // Panel under Canvas gives "/Canvas/Panel/Button". A null transform gives an empty name.
    for (const Engine::Transform* level = t; level; level = level->Parent()) levels.push_back(level);
    std::string name;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        name += '/';
        name += (*it)->GetGameObject()->Name();
    }
    return name;
}

} // namespace TransformExtension
