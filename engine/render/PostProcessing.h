// The engine's small post-processing stack: a profile asset holding the effect models (today
// one, chromatic aberration: an on/off switch and an intensity) and the camera effect that
// draws a camera's image through the models that are on.
#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

// Colour fringes that grow towards the image's edges.
class ChromaticAberrationModel {
public:
    // What the effect draws with.
    struct Settings {
        // 0 draws the image unchanged; 1 is a strong fringe. Values below 0 count as 0.
        float intensity = 0.0f;
    };

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    // Whether the model changes the image at all.
    bool IsActive() const { return _enabled && _settings.intensity > 0.0f; }

private:
    bool _enabled = false;
    Settings _settings;
};

// The effect models a camera draws with; an asset object shared by every camera that uses it.
class PostProcessingProfile : public Object {
public:
    explicit PostProcessingProfile(std::string name = {}) : Object(std::move(name)) {}
    // A profile owned by the current runtime (throws std::logic_error without one).
    static PostProcessingProfile* Create(std::string name = {});

    ChromaticAberrationModel chromaticAberration;
};

// The camera effect of the stack: on a camera's object it draws the camera's image through
// the profile's active models, or copies it unchanged when none is active or there is no
// profile. Its material is its own and goes with it.
class PostProcessingBehaviour : public Behaviour, public CameraImageEffect {
public:
    static constexpr const char* CHROMATIC_ABERRATION_SHADER = "Hidden/PostProcessing/ChromaticAberration";

    PostProcessingProfile* Profile() const { return _profile.Get(); }
    void SetProfile(PostProcessingProfile* profile) { _profile.Reset(profile); }

    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;

protected:
    void OnDestroy() override;

private:
    Ref<PostProcessingProfile> _profile;
    Ref<Material> _chromaticAberration;
};

} // namespace Engine
