/*
 * Colour reads and writes both go through Source, which turns a null from Target into an exception
 * that names the object.
 */
#include "animation/GraphicTarget.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Tween {

Engine::Graphic* GraphicTarget::Target() const {
    if (Engine::Graphic* cached = _target.Get()) return cached;
    // A failed lookup leaves the reference empty, so a graphic added later is found on the next
    // call.
    _target.Reset(GetGameObject()->GetComponent<Engine::Graphic>());
    return _target.Get();
}

Engine::Graphic& GraphicTarget::Source() const {
    Engine::Graphic* graphic = Target();
    if (!graphic)
        throw Engine::NullReferenceException(
            Engine::Format("GraphicTarget on game object {0} has no Graphic to tween", GetGameObject()->Name()));
    return *graphic;
}

Engine::Color GraphicTarget::Color() const { return Source().GetColor(); }

void GraphicTarget::SetColor(const Engine::Color& value) { Source().SetColor(value); }

} // namespace Tween
