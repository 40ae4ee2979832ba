/*
 * Finds a material's baked-light texture by property name; reading and writing both test
 * LIGHTMAP_KEY before AO_KEY, so they agree on the slot.
 */
#include "common/extensions/MaterialExtension.h"

namespace MaterialExtension {

// Also true when LIGHTMAP_KEY is present, though the functions below then use that one.
bool IsAOMaterial(const Engine::Material* mat) { return mat && mat->HasProperty(AO_KEY); }

Engine::Object* GetLightmapTexture(const Engine::Material* mat) {
    if (!mat) return nullptr;
    if (mat->HasProperty(LIGHTMAP_KEY)) return mat->GetTexture(LIGHTMAP_KEY);
    if (mat->HasProperty(AO_KEY)) return mat->GetTexture(AO_KEY);
    return nullptr;
}

void SetLightmapTexture(Engine::Material* mat, Engine::Object* texture) {
    if (!mat) return;
    if (mat->HasProperty(LIGHTMAP_KEY))
        mat->SetTexture(LIGHTMAP_KEY, texture);
    else if (mat->HasProperty(AO_KEY))
        mat->SetTexture(AO_KEY, texture);
}

} // namespace MaterialExtension
