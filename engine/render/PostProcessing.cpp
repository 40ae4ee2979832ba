/*
 * Draws a camera's image through the profile's chromatic aberration, or copies it across when
 * there is nothing to apply; the material is made on first use and destroyed with the component.
 */
#include "engine/render/PostProcessing.h"

#include "engine/render/AssetCreation.h"
#include "engine/render/Graphics.h"

namespace Engine {

PostProcessingProfile* PostProcessingProfile::Create(std::string name) {
    return CreateAsset<PostProcessingProfile>(std::move(name));
}

void PostProcessingBehaviour::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    const PostProcessingProfile* profile = _profile.Get();
    if (!profile || !profile->chromaticAberration.IsActive()) {
        // The destination must be filled even with no effect on, because the pipeline carries on
        // from it.
        Graphics::Blit(source, destination);
        return;
    }
    if (!_chromaticAberration) _chromaticAberration = Material::Create(CHROMATIC_ABERRATION_SHADER);
    // Static, so the name is looked up once.
    static const int amountId = Shader::PropertyToID("_ChromaticAberration_Amount");
    _chromaticAberration->SetFloat(amountId, profile->chromaticAberration.GetSettings().intensity);
    Graphics::Blit(source, destination, _chromaticAberration.Get());
}

void PostProcessingBehaviour::OnDestroy() {
    if (_chromaticAberration) Object::Destroy(_chromaticAberration.Get());
    _chromaticAberration.Reset();
}

} // namespace Engine
