#include "common/pools/ObjectPool.h"

#include <stdexcept>
#include <utility>

#include "common/pools/PoolManager.h"
#include "common/pools/PoolableObjectInfo.h"
#include "engine/scene/GameObject.h"

namespace {

// Appends the pool notifications of `go` and, with `descendants`, of its active descendants,
// depth first in the engine's search order. Nothing for an inactive object.
void CollectCallbacks(const Engine::GameObject& go, bool descendants, std::vector<IPoolCallback*>& out) {
    if (!go.ActiveInHierarchy()) return;
    for (Engine::Component* component : go.Components())
        if (auto* callback = dynamic_cast<IPoolCallback*>(component)) out.push_back(callback);
    if (!descendants) return;
    for (Engine::Transform* child : go.GetTransform()->Children()) CollectCallbacks(*child->GetGameObject(), true, out);
}

// Own components only, the object's activity aside, as a plain component lookup finds them.
void CollectOwnCallbacks(const Engine::GameObject& go, std::vector<IPoolCallback*>& out) {
    for (Engine::Component* component : go.Components())
        if (auto* callback = dynamic_cast<IPoolCallback*>(component)) out.push_back(callback);
}

bool Alive(const Engine::GameObject* go) { return go && !go->IsMarkedForDestroy(); }

} // namespace

void ObjectPool::Start() {
    Parent = GetTransform();
    for (int i = 0; i < preInstantiateCount; ++i) Push(CreateNewObject());
}

int ObjectPool::GetObjectsCount() const { return static_cast<int>(stack.size()); }

void ObjectPool::PushObject(Engine::GameObject* go) { stack.emplace_back(go); }

Engine::GameObject* ObjectPool::PopObject() {
    if (stack.empty()) return nullptr;
    Engine::GameObject* go = stack.back().Get();
    stack.pop_back();
    return go;
}

Engine::GameObject* ObjectPool::CreateNewObject() {
    const Engine::Template* source = prefab.Get();
    if (!source) throw std::runtime_error("Missing prefab in pool : " + GetGameObject()->Name());
    Engine::GameObject* copy = Engine::GameObject::Instantiate(source);
    copy->SetName(source->Name());
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    if (!info) info = copy->AddComponent<PoolableObjectInfo>();
    info->poolReference = this;
    return copy;
}

Engine::GameObject* ObjectPool::Pop(const std::function<void(Engine::GameObject*)>& preAction) {
    // Entries whose object was destroyed while parked are dropped on the way.
    Engine::GameObject* copy = nullptr;
    while (!copy && GetObjectsCount() > 0) {
        copy = PopObject();
        if (!Alive(copy)) copy = nullptr;
    }
    if (!copy) {
        if (!autoExtend) return nullptr;
        copy = CreateNewObject();
    }

    copy->SetActive(true);
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    if (info) info->inPool = false;
    if (preAction) preAction(copy);

    std::vector<IPoolCallback*> callbacks;
    callbacks.swap(_callbacks);
    callbacks.clear();
    CollectCallbacks(*copy, true, callbacks);
    for (IPoolCallback* callback : callbacks) callback->OnCreateFromPool();
    callbacks.clear();
    CollectOwnCallbacks(*copy, callbacks);
    for (IPoolCallback* callback : callbacks) callback->OnPop();
    callbacks.clear();
    _callbacks.swap(callbacks);
    return copy;
}

void ObjectPool::Push(Engine::GameObject* go) {
    if (!Alive(go)) return;
    auto* info = go->GetComponent<PoolableObjectInfo>();
    if (!info) {
        info = go->AddComponent<PoolableObjectInfo>();
        info->poolReference = this;
    }
    // Parking a parked copy again would stack it twice and hand it out twice.
    if (info->inPool) return;
    info->inPool = true;
    PushObject(go);

    std::vector<IPoolCallback*> callbacks;
    callbacks.swap(_callbacks);
    callbacks.clear();
    CollectCallbacks(*go, true, callbacks);
    for (IPoolCallback* callback : callbacks) callback->OnReturnToPool();
    callbacks.clear();
    CollectOwnCallbacks(*go, callbacks);
    for (IPoolCallback* callback : callbacks) callback->OnPush();
    callbacks.clear();
    _callbacks.swap(callbacks);

    Engine::Transform* transform = go->GetTransform();
    transform->SetPosition(GO_POOL_POSITION);
    Engine::Transform* parent = Parent.Get();
    if (!parent)
        if (PoolManager* manager = PoolManager::Instance()) parent = manager->PoolObjectsRoot();
    if (parent && transform->Parent() != parent) transform->SetParent(parent, true);
    go->SetActive(false);
}
