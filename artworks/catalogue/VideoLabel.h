// The small video marker of a gallery cell: shown while the artwork is still closed.
#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class ArtworkData;
class TextLabel;

// The marker component, made from the template "Prefabs/Gallery/VideoLabel".
class VideoLabel : public Engine::MonoBehaviour {
public:
    // Editor value: the marker's label.
    Engine::Ref<TextLabel> _label;

    bool Locked() const { return _locked; }
    void SetLocked(bool value) { _locked = value; }

    // Shows the marker's object while the artwork's saved state is not open and hides it once
    // it is; Locked becomes the open flag. `total` is not used. A null artwork is refused
    // with an error.
    void SetCounter(int total, ArtworkData* artwork);

private:
    bool _locked = false;
};
