/*
 * Answers each question about a scene by looking its handle up in the runtime again, so no scene
 * data is kept between calls. When the runtime or the scene is gone, reads give false, empty or
 * zero, and SetName does nothing.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
Runtime::SceneData* Data(int handle) {
    Runtime* runtime = Runtime::Instance();
    return runtime ? runtime->FindScene(handle) : nullptr;
}
} // namespace

bool Scene::IsValid() const { return Data(_handle) != nullptr; }

bool Scene::IsLoaded() const {
    auto* data = Data(_handle);
    return data && data->loaded;
}

std::string Scene::Name() const {
    auto* data = Data(_handle);
    return data ? data->name : std::string();
}

void Scene::SetName(const std::string& name) {
    if (auto* data = Data(_handle)) data->name = name;
}

int Scene::RootCount() const {
    auto* data = Data(_handle);
    return data ? static_cast<int>(data->Roots().size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* data = Data(_handle);
    return data ? data->Roots() : std::vector<GameObject*>{};
}

} // namespace Engine
