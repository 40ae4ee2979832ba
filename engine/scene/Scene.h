// Scenes as value handles, in the manner of the original engine: a handle to a loaded
// scene that reads as invalid once the scene is gone.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A handle to one scene; default-made handles are invalid.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int Handle() const { return _handle; }
    bool IsValid() const;
    bool IsLoaded() const;
    // Empty for an invalid handle.
    std::string Name() const;
    void SetName(const std::string& name);
    int RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene a, Scene b) { return a._handle == b._handle; }
    friend bool operator!=(Scene a, Scene b) { return a._handle != b._handle; }

private:
    int _handle = 0;
};

} // namespace Engine
