#include "engine/render/NullBackend.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

int NullBackend::Width() const { return Screen::Width(); }

int NullBackend::Height() const { return Screen::Height(); }

bool NullBackend::Draw(const Mesh& mesh, const Material& material, const Matrix4x4&, Object*) {
    // Taking the changes keeps a mesh's dirty ranges from standing in for work never done.
    mesh.AcknowledgeChanges();
    const Shader* shader = material.Shader();
    return shader && shader->IsSupported() && !mesh.Triangles().empty();
}

bool NullBackend::ReadPixels(int, int, int width, int height, Color32* out) {
    if (width <= 0 || height <= 0 || !out) return false;
    std::fill(out, out + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32());
    return true;
}

} // namespace Engine
