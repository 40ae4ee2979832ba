/*
 * Builds a mesh effect over a sphere piece from a registered object template, for the two effect
 * classes instantiated at the end. RegisterTemplate has to run before Create, which finds the
 * template by name, places the instance and gives it a mesh made from the piece's. The effect owns
 * that mesh until OnDestroy releases it.
 */
#include "puzzle/PolygonEffect.h"

#include <string>

#include "common/helpers/CustomDebug.h"
#include "common/helpers/TypeNames.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "puzzle/Polygon.h"
#include "puzzle/PolygonGlare.h"
#include "puzzle/PolygonGlow.h"

template <class TSelf, class TBase, Engine::Mesh* (*MakeMesh)(const Engine::Mesh&)>
void PolygonEffect<TSelf, TBase, MakeMesh>::RegisterTemplate() {
    Engine::Template::Register(TSelf::TEMPLATE, [](Engine::GameObject& root) {
        auto* filter = root.AddComponent<Engine::MeshFilter>();
        auto* renderer = root.AddComponent<Engine::MeshRenderer>();
        auto* effect = root.AddComponent<TSelf>();
        // Create reads this reference straight from the new instance, so the builder has to store
        // it.
        effect->_meshFilter = filter;
        effect->_meshRenderer = renderer;
    });
}

template <class TSelf, class TBase, Engine::Mesh* (*MakeMesh)(const Engine::Mesh&)>
TSelf* PolygonEffect<TSelf, TBase, MakeMesh>::Create(Engine::Transform* parent, Polygon* polygon,
                                                     const Engine::Vector2& targetPosition) {
    Engine::Mesh* source = polygon ? polygon->Mesh() : nullptr;
    if (!source) {
        CustomDebug::LogError(Cairn::TypeNames::ShortName<TSelf>() + ": the piece has no mesh");
        return nullptr;
    }
    const Engine::Template* tmpl = Engine::Template::Find(TSelf::TEMPLATE);
    if (!tmpl) {
        CustomDebug::LogError(Cairn::TypeNames::ShortName<TSelf>() + ": no template " + TSelf::TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(tmpl, parent, false);
    auto* effect = object ? object->GetComponent<TSelf>() : nullptr;
    if (!effect) return nullptr;
    // The depth is -1 whatever the piece's own z: a target of (3, 2) gives (3, 2, -1).
    object->GetTransform()->SetPosition(Engine::Vector3(targetPosition.x, targetPosition.y, -1.0f));
    effect->_ownMesh = MakeMesh(*source);
    if (Engine::MeshFilter* filter = effect->_meshFilter.Get()) filter->SetSharedMesh(effect->_ownMesh.Get());
    return effect;
}

template <class TSelf, class TBase, Engine::Mesh* (*MakeMesh)(const Engine::Mesh&)>
void PolygonEffect<TSelf, TBase, MakeMesh>::OnDestroy() {
    if (_ownMesh) Engine::Object::Destroy(_ownMesh.Get());
    // Cleared before the base cleans up, so no reference to the destroyed mesh remains.
    _ownMesh.Reset();
    TBase::OnDestroy();
}

// The template bodies are defined here and not in the header, so a further effect class needs its
// own instantiation line or it will not link.
template class PolygonEffect<PolygonGlare, BaseGlare, &Utils::CreateMeshWithUV>;
template class PolygonEffect<PolygonGlow, BaseGlow, &Utils::CreateMeshClone>;
