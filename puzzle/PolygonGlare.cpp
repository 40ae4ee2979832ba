#include "puzzle/PolygonGlare.h"

#include <string>

#include "common/CustomDebug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "puzzle/Polygon.h"
#include "puzzle/Utils.h"

namespace {

void BuildGlare(Engine::GameObject& root) {
    auto* filter = root.AddComponent<Engine::MeshFilter>();
    auto* renderer = root.AddComponent<Engine::MeshRenderer>();
    auto* glare = root.AddComponent<PolygonGlare>();
    glare->_meshFilter = filter;
    glare->_meshRenderer = renderer;
}

} // namespace

void PolygonGlare::RegisterTemplate() { Engine::Template::Register(TEMPLATE, BuildGlare); }

PolygonGlare* PolygonGlare::Create(Engine::Transform* parent, Polygon* polygon, const Engine::Vector2& targetPosition) {
    Engine::Mesh* source = polygon ? polygon->Mesh() : nullptr;
    if (!source) {
        CustomDebug::LogError("PolygonGlare: the piece has no mesh");
        return nullptr;
    }
    const Engine::Template* tmpl = Engine::Template::Find(TEMPLATE);
    if (!tmpl) {
        CustomDebug::LogError(std::string("PolygonGlare: no template ") + TEMPLATE);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(tmpl, parent, false);
    auto* glare = object ? object->GetComponent<PolygonGlare>() : nullptr;
    if (!glare) return nullptr;
    object->GetTransform()->SetPosition(Engine::Vector3(targetPosition.x, targetPosition.y, -1.0f));
    glare->_ownMesh = Utils::CreateMeshWithUV(*source);
    if (Engine::MeshFilter* filter = glare->_meshFilter.Get()) filter->SetSharedMesh(glare->_ownMesh.Get());
    return glare;
}

void PolygonGlare::Start() { StartCoroutine(PlayAndRemove()); }

Engine::Routine PolygonGlare::PlayAndRemove() {
    co_await StartEffect();
    Engine::Object::Destroy(GetGameObject());
}

void PolygonGlare::OnDestroy() {
    if (_ownMesh) Engine::Object::Destroy(_ownMesh.Get());
    _ownMesh.Reset();
    BaseGlare::OnDestroy();
}
