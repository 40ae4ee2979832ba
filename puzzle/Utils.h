// The one-triangle mesh builders of the glare and glow effects: each copies the first
// triangle of a piece's mesh into a new mesh of three vertices and differs only in the first
// UV set it gives them.
#pragma once

#include "engine/render/Mesh.h"

namespace Utils {

// UVs: each vertex's place in the triangle's bounding box in x and y. An axis on which the
// triangle has no extent gets the UV 0 there, with a warning.
Engine::Mesh* CreateMeshWithUV(const Engine::Mesh& source);
// UVs: the source's UVs of the same vertices (none when the source has none).
Engine::Mesh* CreateMeshClone(const Engine::Mesh& source);
// UVs: the triangle's centroid in x and y, the same for all three vertices.
Engine::Mesh* CreateMeshWithCentroids(const Engine::Mesh& source);

// Each builder answers a new mesh owned by the current runtime, which the caller owns. It
// copies the first three vertices, vertex colours and triangle indices unchanged, so the
// source's first triangle must use its vertices 0, 1 and 2; a source with fewer vertices or
// indices, or whose first triangle uses other vertices, gives null with a warning.

} // namespace Utils
