// The settings asset of the match backgrounds: one colour record per background type, and
// the values of the shine that brightens the match background as the sphere nears the
// solution.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/resources/FieldVisitor.h"
#include "framework/singletons/ScriptableSingleton.h"

// The background of an artwork.
enum class ArtworkBackgroundType : std::int32_t { Blue = 0, Purple = 1, Yellow = 2 };
VELMORA_ENUM_NAMES(ArtworkBackgroundType, {"Blue", ArtworkBackgroundType::Blue}, {"Purple", ArtworkBackgroundType::Purple},
                   {"Yellow", ArtworkBackgroundType::Yellow})

// The look of one background type.
struct ArtworkBackground {
    ArtworkBackgroundType type = ArtworkBackgroundType::Blue;
    Engine::Color color = Engine::Color(0, 0, 0, 0);
    // 0..1: the opacity the shine keeps up to the border distance.
    float minOpacity = 0.0f;

    void Describe(Engine::FieldVisitor& v);
};

// Reached through BackgroundsLibrary::Instance() (the asset "BackgroundsLibrary").
class BackgroundsLibrary : public ScriptableSingleton<BackgroundsLibrary> {
public:
    std::vector<ArtworkBackground> backgrounds;
    float borderDistance = 0.0f;
    std::int32_t artworkCountWithShine = 7;
    float ingameOpacityDelta = 0.0f;
    float ingameShineDuration = 0.0f;
    Engine::AnimationCurve ingameShineCurve;

    float BorderDistance() const { return borderDistance; }
    int ArtworkCountWithShine() const { return artworkCountWithShine; }
    float IngameOpacityDelta() const { return ingameOpacityDelta; }
    float IngameShineDuration() const { return ingameShineDuration; }
    const Engine::AnimationCurve& IngameShineCurve() const { return ingameShineCurve; }

    // The first record of that type; an empty record (Blue, clear, 0) when there is none.
    ArtworkBackground BackgroundByType(ArtworkBackgroundType type) const;

    void Describe(Engine::FieldVisitor& v) override;
};
