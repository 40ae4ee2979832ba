// Making asset objects (meshes, materials, textures made at run time) that the current
// runtime owns, as the original engine's `new Mesh()` hands the object to the engine.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/runtime/Runtime.h"

namespace Engine {

// Makes a T owned by the current runtime. It lives until destroyed, until
// UnloadUnusedAssets finds no handle to it, or until the runtime ends.
// Throws std::logic_error when no runtime exists.
template <class T, class... Args>
T* CreateAsset(Args&&... args) {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) throw std::logic_error("Assets need a running engine runtime");
    return runtime->Adopt(std::make_unique<T>(std::forward<Args>(args)...));
}

} // namespace Engine
