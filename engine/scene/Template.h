// Object templates: a builder registered under a resource path ("Prefabs/worldCamera")
// that makes a fresh hierarchy with its editor values set. Pools key on the template object.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;

// A registered object template; instantiate it with GameObject::Instantiate.
class Template final : public Object {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registers the template at `path` in the current runtime; registering a path again
    // replaces the builder and keeps the template object (and handles to it). Its name is
    // the last path segment. `rectTransform` gives the root a RectTransform.
    static Template* Register(const std::string& path, Builder builder, bool rectTransform = false);
    // The template at `path`, or null.
    static Template* Find(const std::string& path);

    Template(std::string path, Builder builder, bool rectTransform = false);

    const std::string& Path() const { return _path; }
    const Builder& GetBuilder() const { return _builder; }
    bool UsesRectTransform() const { return _rectTransform; }

private:
    friend class SceneRegistry;
    std::string _path;
    Builder _builder;
    bool _rectTransform;
};

} // namespace Engine
