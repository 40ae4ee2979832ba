// The scenes of one runtime and the object templates it builds from: the scene records with
// their root lists, the active scene and the kept-objects scene, the registered scene
// builders, the loads and unloads waiting for a later frame, the scene events and the
// templates. Loading and unloading make and free objects, so the runtime runs them; this is
// what they read and write.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/runtime/HierarchyWalk.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class GameObject;
class Object;
class Template;

// Scene records, scene builders, pending scene operations and templates. Main thread only.
class SceneRegistry {
public:
    // One scene's record.
    struct SceneData {
        int handle = 0;
        std::string name;
        // The root objects in order; a removed root leaves a null here until Roots() closes
        // the gaps, so removing N roots costs N steps plus one pass.
        std::vector<GameObject*> roots;
        int rootHoles = 0;
        bool loaded = true;
        bool unloading = false;

        // The roots in order, without gaps.
        std::vector<GameObject*>& Roots() {
            if (rootHoles > 0) Renumber();
            return roots;
        }
        // Closes the gaps and gives every root its place again (after a reordering).
        void Renumber();
    };

    // A load or unload requested on one frame and run on a later one.
    struct PendingOp {
        bool load;
        std::string name;
        LoadSceneMode mode;
        int sceneHandle;
        int requestFrame;
        AsyncOperation operation;
    };

    SceneRegistry() = default;
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    // --- records ---
    SceneData* Find(int handle);
    // A new record under a fresh handle, after the others.
    SceneData& Add(const std::string& name);
    // A new empty scene, refused with an error while another scene of that name is loaded
    // (empty names and "Untitled" may repeat); the first scene made becomes the active one.
    Scene Create(const std::string& name);
    void Remove(int handle);
    // The handles of every record in load order, the kept-objects scene left out unless asked for.
    std::vector<int> Handles(bool withPersistent) const;
    // Loaded scenes in load order, without the kept-objects scene.
    std::vector<Scene> LoadedScenes() const;
    // Forgets every record, pending operation and the active scene (quit).
    void Clear();

    // --- roots ---
    // The scene a new object goes to: the scene being built, else the active one (remade as
    // "Untitled" when it is gone).
    int HomeForNewObject();
    void AddRoot(GameObject& object, int sceneHandle);
    // Takes a root out of its scene's list in constant time.
    void RemoveRoot(GameObject& object);
    // Moves a root and its hierarchy into another loaded scene; errors are logged.
    void MoveToScene(GameObject& root, Scene scene);
    // Moves the root of a scene object (or of a component's object) into the kept-objects
    // scene "DontDestroyOnLoad", made on first use; a child is refused with a warning.
    void KeepAcrossLoads(Object* object);
    // A reparented object and its hierarchy join the scene of their new parent.
    void FollowParent(GameObject& object);
    // Visits every object of the loaded scenes depth first until the visitor answers false.
    void VisitLoadedObjects(bool includeInactive, const std::function<bool(GameObject&)>& visitor);

    // --- the active and the kept-objects scene ---
    int ActiveHandle() const { return _active; }
    // Makes a loaded scene other than the kept-objects one active, raising the change event.
    bool SetActive(Scene scene);
    // After the active scene `handle` went: the first other loaded scene becomes active (none: 0).
    void ReplaceActive(int handle);
    int PersistentHandle() const { return _persistent; }

    // --- builders ---
    void RegisterBuilder(const std::string& name, SceneManager::Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) != 0; }
    // Runs the builder of `name` with new objects going to `handle`; a builder that throws is logged.
    void RunBuilder(const std::string& name, int handle);

    // --- operations waiting for a later frame ---
    void Queue(PendingOp op) { _ops.push_back(std::move(op)); }
    // Takes out the operations requested before `frame`.
    std::vector<PendingOp> TakeDue(int frame);

    // --- templates, owned for the runtime's whole length ---
    Template* RegisterTemplate(const std::string& path, std::function<void(GameObject&)> builder, bool rectTransform);
    Template* FindTemplate(const std::string& path) const;
    void ClearTemplates();

    // --- events ---
    Event<Scene, LoadSceneMode>& LoadedEvent() { return _loaded; }
    Event<Scene>& UnloadedEvent() { return _unloaded; }
    Event<Scene, Scene>& ActiveChangedEvent() { return _activeChanged; }

private:
    static void AppendRoot(SceneData& scene, GameObject& object);
    static void SetRootSlot(GameObject& object, int slot);

    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::unordered_map<std::string, SceneManager::Builder> _builders;
    std::vector<PendingOp> _ops;
    std::unordered_map<std::string, std::unique_ptr<Template>> _templates;
    int _nextHandle = 1;
    int _active = 0;
    int _persistent = 0;
    // The scene new objects go to while a scene builder runs.
    int _buildScene = 0;
    Event<Scene, LoadSceneMode> _loaded;
    Event<Scene> _unloaded;
    Event<Scene, Scene> _activeChanged;
    detail::ScratchList<GameObject*>::Stack _subtreeScratch;
    std::size_t _subtreeScratchDepth = 0;
};

} // namespace Engine
