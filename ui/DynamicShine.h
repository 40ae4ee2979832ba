// Brightens the match background as the sphere nears the solution: the background sprite
// keeps its record's minimum opacity up to the library's border distance of the fill
// progress and reaches its own opacity at full progress, linearly in between. It follows the
// match's progress event (raised by the sphere) while enabled.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "ui/BackgroundsLibrary.h"

namespace Engine {
class SpriteRenderer;
}

class DynamicShine : public Engine::MonoBehaviour {
public:
    // The distance from no progress to full progress on both axes: sqrt(2).
    float maxDistance = 1.4142135f;
    float targetBackgroundOpacity = 0.0f;
    float minOpacityForBg = 0.0f;
    Engine::Ref<Engine::SpriteRenderer> backgroundColorSprite;

    // The match's fill progress, with the z value and the fill per axis; the sphere raises it
    // as SphereObject::OnProgressChanged.
    static Engine::Event<float, Engine::Vector3>& MatchProgressChanged();

    // The library, fetched on first use.
    BackgroundsLibrary* CachedBackgroundsLibrary();

    // Takes the match background's colour sprite (its alpha now is the full-progress
    // opacity) and its background record.
    void Initialize(Engine::SpriteRenderer* bgSprite, const ArtworkBackground& bgData);

    // One fill-progress event of the sphere: x and y the fill per axis, 1 at the solution (z
    // is not used). A border distance at or beyond maxDistance leaves no range to blend over:
    // the minimum opacity holds until the progress reaches maxDistance (warned once).
    void OnProgressChanged(float z, Engine::Vector3 progress);

    // The opacity for a progress distance d.
    float OpacityAt(float d);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _subscribed = false;
    Engine::Ref<BackgroundsLibrary> _cachedBackgroundsLibrary;
    bool _warnedBorder = false;
};
