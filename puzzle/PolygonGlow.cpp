#include "puzzle/PolygonGlow.h"

#include <string>

#include "common/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "puzzle/Polygon.h"
#include "puzzle/Utils.h"

namespace {

void BuildGlow(Engine::GameObject& root) {
    auto* filter = root.AddComponent<Engine::MeshFilter>();
    auto* renderer = root.AddComponent<Engine::MeshRenderer>();
    auto* glow = root.AddComponent<PolygonGlow>();
    glow->_meshFilter = filter;
    glow->_meshRenderer = renderer;
}

} // namespace

void PolygonGlow::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildGlow); }

PolygonGlow* PolygonGlow::Create(Engine::Transform* parent, Polygon* polygon, const Engine::Vector2& targetPosition) {
    Engine::Mesh* source = polygon ? polygon->Mesh() : nullptr;
    if (!source) {
        CustomDebug::LogError("PolygonGlow: the piece has no mesh");
        return nullptr;
    }
    const Engine::Template* tmpl = Engine::Template::Find(TEMPLATE);
    if (!tmpl) {
        CustomDebug::LogError(std::string("PolygonGlow: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(tmpl, parent, false);
    auto* glow = object ? object->GetComponent<PolygonGlow>() : nullptr;
    if (!glow) return nullptr;
    object->GetTransform()->SetPosition(Engine::Vector3(targetPosition.x, targetPosition.y, -1.0f));
    glow->_ownMesh = Utils::CreateMeshClone(*source);
    if (Engine::MeshFilter* filter = glow->_meshFilter.Get()) filter->SetSharedMesh(glow->_ownMesh.Get());
    return glow;
}

void PolygonGlow::Start() { StartCoroutine(StartEffect()); }

void PolygonGlow::OnDestroy() {
    if (_ownMesh) Engine::Object::Destroy(_ownMesh.Get());
    _ownMesh.Reset();
    BaseGlow::OnDestroy();
}
