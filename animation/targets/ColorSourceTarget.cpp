/*
 * Gives a tween the colour of one component on the target's own object. Both colour calls go
 * through Source(), which turns an empty result from Target() into an exception, so neither
 * dereferences null.
 */
#include "animation/targets/ColorSourceTarget.h"

#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Tween {

template <class TSource>
TSource* ColorSourceTarget<TSource>::Target() const {
    if (TSource* cached = _target.Get()) return cached;
    // A failed lookup leaves the reference empty, so the next call searches again.
    _target.Reset(GetGameObject()->template GetComponent<TSource>());
    return _target.Get();
}

template <class TSource>
TSource& ColorSourceTarget<TSource>::Source() const {
    TSource* source = Target();
    if (!source)
        throw Engine::NullReferenceException(Engine::Format("{0} on game object {1} has no {2} to tween", _kindName,
                                                            GetGameObject()->Name(), _sourceName));
    return *source;
}

template <class TSource>
Engine::Color ColorSourceTarget<TSource>::Color() const {
    return Source().GetColor();
}

template <class TSource>
void ColorSourceTarget<TSource>::SetColor(const Engine::Color& value) {
    Source().SetColor(value);
}

// The template bodies live here, so a new source type needs its own instantiation or linking
// fails.
template class ColorSourceTarget<Engine::SpriteRenderer>;
template class ColorSourceTarget<Engine::Graphic>;

} // namespace Tween
