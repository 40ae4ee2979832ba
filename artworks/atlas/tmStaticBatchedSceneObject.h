// An object whose pieces were combined ahead of time: it shows the pre-combined mesh that
// its asset link names, through the mesh filter on its object, for as long as it lives.
// Objects sharing a link share the loaded mesh, which is unloaded after the last one goes.
#pragma once

#include <memory>

#include "artworks/catalogue/AssetLink.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

// Shows the mesh of `staticLink` on its object.
class tmStaticBatchedSceneObject : public Engine::MonoBehaviour {
public:
    // The first time the object is enabled: loads the link's mesh at once and gives it to
    // the object's mesh filter (added when missing). A link that yields no mesh is logged and
    // shows nothing.
    void OnEnable() override;
    // Takes the mesh off the filter and lets go of it.
    void OnDestroy() override;

    // The mesh shown, or null.
    Engine::Mesh* StaticMesh() const { return shown.Get(); }

    // The link to the pre-combined mesh, e.g. "Assets/Resources/Batched/room.mesh".
    std::unique_ptr<AssetLink> staticLink;

private:
    Engine::Ref<Engine::Mesh> shown;
    bool tried = false;
};
