/*
 * Searches and edits object hierarchies and draws one on the spot. Render gathers skinned
 * renderers and mesh filters with the header's depth-first walk, then hands each mesh to
 * RenderPart, which builds the part's matrix and draws its material slots. The two working lists
 * and the replacement shader live in per-runtime state, so a Render begun while another is looping
 * would clear the list being walked.
 */
#include "common/extensions/SceneObjectExtension.h"

#include "engine/math/Matrix4x4.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ServiceState.h"

namespace SceneObjectExtension {

Engine::Component* GetComponentOnlyInParent(const Engine::GameObject* go, ComponentType type) {
    // A default-made ComponentType holds a null function pointer, which must not be called.
    if (!go || !type.Accepts) return nullptr;
    for (Engine::Transform* ancestor = go->GetTransform()->Parent(); ancestor; ancestor = ancestor->Parent()) {
        const Engine::GameObject* owner = ancestor->GetGameObject();
        // An ancestor can be inactive while one above it is active, so the walk goes on instead of
        // ending here.
        if (!owner->ActiveInHierarchy()) continue;
        for (Engine::Component* component : owner->Components())
            if (type.Accepts(component)) return component;
    }
    return nullptr;
}

void SetLayerRecursively(Engine::GameObject* go, int newLayer) {
    if (!go) return;
    go->SetLayer(newLayer);
    for (Engine::Transform* child : go->GetTransform()->Children()) SetLayerRecursively(child->GetGameObject(), newLayer);
}

void SetSortingLayerRecursively(Engine::GameObject* go, int newLayer) {
    if (!go) return;
    // An object with neither component is still walked through, so its descendants are reached.
    if (auto* renderer = go->GetComponent<Engine::MeshRenderer>()) renderer->SetSortingLayerID(newLayer);
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) canvas->SetSortingLayerID(newLayer);
    for (Engine::Transform* child : go->GetTransform()->Children()) SetSortingLayerRecursively(child->GetGameObject(), newLayer);
}

std::vector<Engine::Component*> GetAllObjectsInScene(ComponentType type) {
    std::vector<Engine::Component*> found;
    if (!type.Accepts) return found;
    // The type is known only as a predicate at run time, so every component is listed and then
    // filtered.
    for (Engine::Component* component : Engine::GameObject::FindObjectsOfType<Engine::Component>(true))
        if (type.Accepts(component)) found.push_back(component);
    return found;
}

namespace {
// Render's working lists and replacement shader, once per runtime.
struct RenderState {
    std::vector<Engine::SkinnedMeshRenderer*> skinned;
    std::vector<Engine::MeshFilter*> list;
    // Unlike the lists, this stays set from one Render to the next until some code changes it.
    Engine::Ref<Engine::Shader> shader;
};
} // namespace

std::vector<Engine::SkinnedMeshRenderer*>& smrList() { return Engine::ServiceState<RenderState>().skinned; }

std::vector<Engine::MeshFilter*>& mfList() { return Engine::ServiceState<RenderState>().list; }

Engine::Ref<Engine::Shader>& replaceShader() { return Engine::ServiceState<RenderState>().shader; }

void Render(Engine::GameObject* go, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Render(go, position, rotation, Engine::Vector3(1.0f, 1.0f, 1.0f));
}

namespace {

// Draws `mesh` as one part of Render: placed at `position` plus the part's offset from
// `origin`, turned by `rotation` after the part's own turn, scaled by `scale` times the
// part's world scale; material slot i draws sub-mesh i.
void RenderPart(const Engine::Mesh* mesh, const Engine::Renderer& renderer, const Engine::Transform& part,
                const Engine::Vector3& origin, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                const Engine::Vector3& scale) {
    const Engine::Vector3 lossy = part.LossyScale();
    // With origin (10, 0, 0), a part at (12, 0, 0) and position (0, 5, 0), the translation is (2,
    // 5, 0). Scales multiply axis by axis: scale (2, 2, 2) with a world scale of (1, 0.5, 1) gives
    // (2, 1, 2).
    const Engine::Matrix4x4 matrix =
        Engine::Matrix4x4::TRS(position + (part.Position() - origin), rotation * part.Rotation(),
                               Engine::Vector3(scale.x * lossy.x, scale.y * lossy.y, scale.z * lossy.z));
    const auto& materials = renderer.SharedMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Engine::Material* material = materials[i].Get();
        // Skipping keeps i counting, so the slots after an empty one still draw their own
        // sub-meshes.
        if (!material || !mesh) continue;
        Engine::Shader* own = material->Shader();
        Engine::Shader* replacement = replaceShader().Get();
        if (replacement) material->SetShader(replacement);
        Engine::Graphics::DrawMeshNow(*mesh, *material, matrix, static_cast<int>(i));
        // The material is shared with other renderers, so the swap is undone right after the draw;
        // otherwise they would go on using the replacement.
        if (replacement) material->SetShader(own);
    }
}

} // namespace

void Render(Engine::GameObject* go, const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Vector3& scale) {
    if (!go) return;
    const Engine::Vector3 origin = go->GetTransform()->Position();

    std::vector<Engine::SkinnedMeshRenderer*>& skinned = smrList();
    // FindComponentsInChildren only appends, so leftovers would be drawn again.
    skinned.clear();
    FindComponentsInChildren(go, skinned);
    for (const Engine::SkinnedMeshRenderer* renderer : skinned)
        RenderPart(renderer->SharedMesh(), *renderer, *renderer->GetTransform(), origin, position, rotation, scale);
    // The list holds plain pointers; emptying it now keeps none that could outlive their
    // components.
    skinned.clear();

    std::vector<Engine::MeshFilter*>& filters = mfList();
    filters.clear();
    FindComponentsInChildren(go, filters);
    for (const Engine::MeshFilter* filter : filters) {
        const Engine::Renderer* renderer = filter->GetGameObject()->GetComponent<Engine::Renderer>();
        // The materials come from the renderer, so a mesh filter without one has nothing to be
        // drawn with.
        if (!renderer) continue;
        RenderPart(filter->SharedMesh(), *renderer, *filter->GetTransform(), origin, position, rotation, scale);
    }
    filters.clear();
}

} // namespace SceneObjectExtension
