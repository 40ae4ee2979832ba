/*
 * Names the settings' fields for the engine's field visitor and finds a colour record by its type.
 */
#include "ui/BackgroundsLibrary.h"

#include "engine/resources/SettingsAsset.h"

void ArtworkBackground::Describe(Engine::FieldVisitor& v) {
    v("type", type);
    v("color", color);
    v("minOpacity", minOpacity);
}

ArtworkBackground BackgroundsLibrary::BackgroundByType(ArtworkBackgroundType type) const {
    for (const ArtworkBackground& record : backgrounds)
        if (record.type == type) return record;
    // Both returns hand out a copy, so a caller can change the result without touching the
    // settings, and no null check is needed.
    return ArtworkBackground();
}

void BackgroundsLibrary::Describe(Engine::FieldVisitor& v) {
    v("backgrounds", backgrounds);
    v("borderDistance", borderDistance);
    v("artworkCountWithShine", artworkCountWithShine);
    v("ingameOpacityDelta", ingameOpacityDelta);
    v("ingameShineDuration", ingameShineDuration);
    v("ingameShineCurve", ingameShineCurve);
}

VELMORA_SETTINGS_TYPE(BackgroundsLibrary, "BackgroundsLibrary")
