/*
 * Formats the five array lengths as one line, which ApplyMeshData logs when the lengths do not
 * agree.
 */
#include "artworks/photo/PuzzleMeshData.h"

#include "engine/core/Format.h"

namespace PhotoImport {

std::string PuzzleMeshData::ToString() const {
    return Engine::Format("Mesh data: v:{0}, t:{1}, c:{2}, n:{3}, uv:{4}", Vertices.size(), Triangles.size(),
                          Colors.size(), Normals.size(), UVs.size());
}

} // namespace PhotoImport
