/*
 * Resolves the asset link on the first enable, counts this object as a user of the mesh in the
 * counter that tmBatchRender keeps, and shows it. Destruction undoes these steps in reverse.
 */
#include "artworks/atlas/tmStaticBatchedSceneObject.h"

#include "artworks/atlas/tmTextureRender.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

void tmStaticBatchedSceneObject::OnEnable() {
    if (tried) return;
    // Set before the load, so a failed link is not tried again and a second enable cannot count
    // the mesh twice.
    tried = true;
    auto* mesh = staticLink ? dynamic_cast<Engine::Mesh*>(staticLink->GetAsset()) : nullptr;
    if (!mesh) {
        Engine::Debug::LogWarning("tmStaticBatchedSceneObject: " + GetGameObject()->Name() + " has no pre-combined mesh at " +
                                  (staticLink ? staticLink->FullPath() : std::string("(no link)")));
        return;
    }
    // Counted, so the last object showing a shared mesh is the one that unloads it.
    tmBatchRender::RetainMesh(mesh);
    shown = mesh;
    auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = GetGameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
}

void tmStaticBatchedSceneObject::OnDestroy() {
    Engine::Mesh* mesh = shown.Get();
    shown = nullptr;
    if (!mesh) return;
    // A filter that has since been given another mesh keeps it.
    if (auto* filter = GetGameObject()->GetComponent<Engine::MeshFilter>(); filter && filter->SharedMesh() == mesh)
        filter->SetSharedMesh(nullptr);
    tmBatchRender::ReleaseMesh(mesh);
}
