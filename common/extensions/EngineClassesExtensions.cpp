/*
 * Stretches layout rects over their parents and passes objects to the engine for destruction.
 */
#include "common/extensions/EngineClassesExtensions.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"

namespace EngineClassesExtensions {

void FillParent(Engine::Transform* transform) {
    // The cast yields null for a null transform as well as for a plain one, so one test covers
    // both.
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform);
    if (!rect) return;
    rect->SetAnchorMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Engine::Vector2(1.0f, 1.0f));
    rect->SetOffsetMin(Engine::Vector2(0.0f, 0.0f));
    rect->SetOffsetMax(Engine::Vector2(0.0f, 0.0f));
    rect->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

void SafeDestroy(Engine::Object* o) { Engine::Object::Destroy(o); }

} // namespace EngineClassesExtensions
