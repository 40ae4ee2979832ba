// The shared body of the tween targets whose colour is the colour of one component on their
// own object (a sprite renderer, a UI graphic): the lazy lookup of that component and its
// colour, with the error that names the target kind when it is missing.
#pragma once

#include "animation/targets/TweenTarget.h"
#include "engine/core/Object.h"
#include "engine/render/Graphic.h"
#include "engine/render/SpriteRenderer.h"

namespace Tween {

// A tween target whose colour is the GetColor/SetColor of the TSource on its object;
// transform and visibility as the base. Each target kind derives from it under its own name,
// so kinds that share a source stay separate targets on one object.
template <class TSource>
class ColorSourceTarget : public TweenTarget {
public:
    // The TSource on this object, looked up again whenever the remembered one is missing or
    // destroyed; null when the object has none.
    TSource* Target() const;

    // The source's colour. Both throw Engine::NullReferenceException when the object has no
    // source ("<kind> on game object <name> has no <source> to tween"): at a tween's start the
    // caller of RunTween gets it, during a step the manager logs it and drops the tween.
    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;

protected:
    // `kindName` and `sourceName` name the target kind and the source in the error.
    ColorSourceTarget(const char* kindName, const char* sourceName) : _kindName(kindName), _sourceName(sourceName) {}

private:
    TSource& Source() const;

    const char* _kindName;
    const char* _sourceName;
    // Filled on first use; the lookup is part of reading, so it may change on a const target.
    mutable Engine::Ref<TSource> _target;
};

extern template class ColorSourceTarget<Engine::SpriteRenderer>;
extern template class ColorSourceTarget<Engine::Graphic>;

} // namespace Tween
