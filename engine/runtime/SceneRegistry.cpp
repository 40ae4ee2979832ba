/*
 * Keeps the scene records, each scene's list of root objects, the pending scene operations, and
 * the builders and templates by name. Scenes are referred to by handle, with 0 for none, and
 * searched for on each use, so a handle kept past its scene finds nothing. An object stores its
 * scene's handle and its slot in that scene's root list, and RemoveRoot needs both to take it out
 * quickly.
 */
#include "engine/runtime/SceneRegistry.h"

#include <algorithm>

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Engine {

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

SceneRegistry::SceneData* SceneRegistry::Find(int handle) {
    if (handle == 0) return nullptr;
    for (auto& scene : _scenes)
        if (scene->handle == handle) return scene.get();
    return nullptr;
}

// Records are held by pointer, so the reference returned stays valid while more scenes are added,
// until Remove or Clear frees it. Names aren't checked here, so the same scene can be loaded
// twice.
SceneRegistry::SceneData& SceneRegistry::Add(const std::string& name) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = _nextHandle++;
    scene->name = name;
    _scenes.push_back(std::move(scene));
    return *_scenes.back();
}

// An empty name or "Untitled" may repeat, so HomeForNewObject can count on getting a scene. A
// scene made while none is active becomes active without an active-changed event.
Scene SceneRegistry::Create(const std::string& name) {
    for (auto& scene : _scenes)
        if (scene->name == name && scene->handle != _persistent && !name.empty() && name != "Untitled") {
            Debug::LogError("Unable to create a new scene with the name '" + name + "': a scene with that name is already loaded.");
            return {};
        }
    const int handle = Add(name).handle;
    if (!_active) _active = handle;
    return Scene(handle);
}

void SceneRegistry::Remove(int handle) {
    std::erase_if(_scenes, [handle](const std::unique_ptr<SceneData>& s) { return s->handle == handle; });
}

std::vector<int> SceneRegistry::Handles(bool withPersistent) const {
    std::vector<int> handles;
    for (auto& scene : _scenes)
        if (withPersistent || scene->handle != _persistent) handles.push_back(scene->handle);
    return handles;
}

std::vector<Scene> SceneRegistry::LoadedScenes() const {
    std::vector<Scene> scenes;
    for (auto& scene : _scenes)
        if (scene->loaded && scene->handle != _persistent) scenes.emplace_back(scene->handle);
    return scenes;
}

void SceneRegistry::Clear() {
    _scenes.clear();
    _ops.clear();
    _active = 0;
}

// ---------------------------------------------------------------------------
// Roots
// ---------------------------------------------------------------------------

int SceneRegistry::HomeForNewObject() {
    // While a builder runs, its scene comes before the active one, so the objects it makes land in
    // the scene being built.
    int scene = _buildScene ? _buildScene : _active;
    if (!Find(scene)) scene = _active = Create("Untitled").Handle();
    return scene;
}

void SceneRegistry::AddRoot(GameObject& object, int sceneHandle) {
    object._sceneHandle = sceneHandle;
    if (SceneData* scene = Find(sceneHandle)) AppendRoot(*scene, object);
}

// Ten places with five gaps are closed up first and the new root takes slot 5; with four gaps (8 <
// 10) it takes slot 10 and the gaps stay.
void SceneRegistry::AppendRoot(SceneData& scene, GameObject& object) {
    // As with children: gaps closed once they are half the list, so the list stays bounded.
    if (scene.rootHoles > 0 && static_cast<std::size_t>(scene.rootHoles) * 2 >= scene.roots.size()) scene.Renumber();
    object._rootSlot = static_cast<int>(scene.roots.size());
    scene.roots.push_back(&object);
}

// A null is left in the slot so that the other roots' slots stay right. If the slot doesn't hold
// this object, the list is searched instead and renumbered, as erasing shifts the roots behind it.
void SceneRegistry::RemoveRoot(GameObject& object) {
    SceneData* scene = Find(object._sceneHandle);
    const int slot = object._rootSlot;
    object._rootSlot = -1;
    if (!scene) return;
    if (slot >= 0 && slot < static_cast<int>(scene->roots.size()) && scene->roots[static_cast<size_t>(slot)] == &object) {
        scene->roots[static_cast<size_t>(slot)] = nullptr;
        ++scene->rootHoles;
        return;
    }
    std::erase(scene->roots, &object);
    scene->Renumber();
}

void SceneRegistry::SceneData::Renumber() {
    std::erase(roots, nullptr);
    for (size_t i = 0; i < roots.size(); ++i) SetRootSlot(*roots[i], static_cast<int>(i));
    rootHoles = 0;
}

void SceneRegistry::SetRootSlot(GameObject& object, int slot) { object._rootSlot = slot; }

void SceneRegistry::MoveToScene(GameObject& root, Scene scene) {
    SceneData* target = Find(scene.Handle());
    if (!target || !target->loaded) {
        Debug::LogError("Can't move a game object to a scene that is not loaded.");
        return;
    }
    if (root.GetTransform()->Parent()) {
        Debug::LogError("Gameobject is not a root in a scene");
        return;
    }
    // Must come before the handles change: RemoveRoot finds the old list through the root's
    // _sceneHandle.
    RemoveRoot(root);
    std::vector<GameObject*> subtree;
    detail::CollectHierarchy(root, subtree);
    for (GameObject* go : subtree) go->_sceneHandle = target->handle;
    AppendRoot(*target, root);
}

void SceneRegistry::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<Component*>(object)) go = component->GetGameObject();
    if (!go) return;
    if (go->GetTransform()->Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (!_persistent) {
        // Made on first use, through Add and not Create, so it doesn't become active when no other
        // scene is.
        SceneData& scene = Add("DontDestroyOnLoad");
        _persistent = scene.handle;
    }
    MoveToScene(*go, Scene(_persistent));
}

// Gives the whole subtree the parent's scene; without a parent the handles stay as they are. Root
// lists aren't touched here.
void SceneRegistry::FollowParent(GameObject& object) {
    Transform* parent = object.GetTransform()->Parent();
    if (!parent) return;
    const int scene = parent->GetGameObject()->_sceneHandle;
    detail::ScratchList<GameObject*> subtree(_subtreeScratch, _subtreeScratchDepth);
    detail::CollectHierarchy(object, *subtree);
    for (GameObject* go : *subtree) go->_sceneHandle = scene;
}

void SceneRegistry::VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor) {
    // Indexed because a visitor may add a scene and make the vector reallocate, which would
    // invalidate iterators.
    for (size_t s = 0; s < _scenes.size(); ++s) {
        SceneData& scene = *_scenes[s];
        if (!scene.loaded) continue;
        bool goOn = true;
        auto roots = scene.Roots();
        for (GameObject* root : roots) {
            if (!goOn) break;
            root->VisitHierarchy(includeInactive, [&](const GameObject& go) {
                goOn = visitor(const_cast<GameObject&>(go));
                return goOn;
            });
        }
        if (!goOn) return;
    }
}

// ---------------------------------------------------------------------------
// Active scene
// ---------------------------------------------------------------------------

bool SceneRegistry::SetActive(Scene scene) {
    SceneData* data = Find(scene.Handle());
    // The kept-objects scene can't be made active. Choosing the scene that is already active
    // succeeds without an event.
    if (!data || !data->loaded || scene.Handle() == _persistent) return false;
    Scene previous(_active);
    _active = scene.Handle();
    if (previous != scene) _activeChanged.Invoke(previous, scene);
    return true;
}

// Picks the first other loaded scene in list order, without an active-changed event. With none
// left _active stays 0, and the next HomeForNewObject outside a build makes an "Untitled" scene.
void SceneRegistry::ReplaceActive(int handle) {
    if (_active != handle) return;
    _active = 0;
    for (auto& other : _scenes)
        if (other->handle != handle && other->handle != _persistent && other->loaded) {
            _active = other->handle;
            break;
        }
}

// ---------------------------------------------------------------------------
// Builders and pending operations
// ---------------------------------------------------------------------------

void SceneRegistry::RegisterBuilder(const std::string& name, SceneManager::Builder builder) {
    _builders[name] = std::move(builder);
}

void SceneRegistry::RunBuilder(const std::string& name, int handle) {
    // Builds can nest: if the builder of scene 3 loads scene 4, new objects go to 4 until that
    // build returns, then to 3 again.
    const int previous = _buildScene;
    _buildScene = handle;
    // The name has to be registered, which Runtime checks before it queues or builds; indexing
    // with an unknown one would insert an empty builder.
    GuardedCall("A scene builder", [&] { _builders[name](Scene(handle)); });
    _buildScene = previous;
}

// At frame 5 an operation requested in frame 4 is returned and one from frame 5 stays. The due
// ones leave the queue before they run, so operations queued meanwhile don't disturb the caller's
// loop.
std::vector<SceneRegistry::PendingOp> SceneRegistry::TakeDue(int frame) {
    std::vector<PendingOp> due, later;
    for (auto& op : _ops) (op.requestFrame < frame ? due : later).push_back(op);
    _ops = std::move(later);
    return due;
}

// ---------------------------------------------------------------------------
// Templates
// ---------------------------------------------------------------------------

Template* SceneRegistry::RegisterTemplate(const std::string& path, std::function<void(GameObject&)> builder, bool rectTransform) {
    auto& slot = _templates[path];
    if (slot) {
        // Updated in place, so Template pointers handed out earlier stay valid and use the new
        // builder from then on.
        slot->_builder = std::move(builder);
        slot->_rectTransform = rectTransform;
        return slot.get();
    }
    slot = std::make_unique<Template>(path, std::move(builder), rectTransform);
    return slot.get();
}

Template* SceneRegistry::FindTemplate(const std::string& path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second.get();
}

void SceneRegistry::ClearTemplates() { _templates.clear(); }

} // namespace Engine
