// Meshes: vertex streams (positions, colours, two UV sets, normals, tangents) and 32-bit
// triangle indices. Normals are kept exactly as given because game data travels in them.
// Each stream records the vertex range changed since the GPU side last uploaded it, so a
// change to a few vertices re-uploads only those.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// The vertex streams of a mesh, in the order of their attribute slots.
enum class MeshStream { Position = 0, Color = 1, UV0 = 2, UV1 = 3, Normal = 4, Tangent = 5 };
inline constexpr int kMeshStreamCount = 6;

// A half-open range of vertex indices; empty when begin == end.
struct DirtyRange {
    int begin = 0;
    int end = 0;

    bool Empty() const { return begin >= end; }
    // Grows the range to cover [first, last).
    void Add(int first, int last) {
        if (first >= last) return;
        if (Empty()) {
            begin = first;
            end = last;
        } else {
            begin = first < begin ? first : begin;
            end = last > end ? last : end;
        }
    }
};

// What changed in a mesh since the GPU side last took its changes.
struct MeshChanges {
    // Sizes or formats changed: every buffer must be made anew.
    bool layout = true;
    bool indices = true;
    DirtyRange streams[kMeshStreamCount];
};

class Mesh;

// One mesh of a combination and where it goes.
struct CombineInstance {
    const Mesh* mesh = nullptr;
    // Applied to the positions when combining with matrices.
    Matrix4x4 transform = Matrix4x4::Identity();
    // Meshes here have one sub-mesh: only 0 takes part.
    int subMeshIndex = 0;
};

// Geometry drawn by mesh renderers; an asset object.
class Mesh : public Object {
public:
    explicit Mesh(std::string name = {});
    // A full copy of the data under the same name; the copy uploads on its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // A new mesh owned by the current runtime (throws std::logic_error without one).
    static Mesh* Create(std::string name = {});
    // A copy owned by the current runtime, as the original engine's Instantiate(mesh).
    static Mesh* Copy(const Mesh& source);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    // Every Set function takes a vector to move in or any contiguous range to copy.

    // --- positions ---
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // Replaces the positions. A count below the highest index in use is refused with an
    // error. Other non-empty streams are cut or zero-filled to the new count.
    bool SetVertices(std::vector<Vector3>&& vertices);
    // Copies into the mesh's own storage, which allocates nothing once it is large enough.
    bool SetVertices(std::span<const Vector3> vertices);

    // --- triangles ---
    const std::vector<int>& Triangles() const { return _triangles; }
    // Replaces the index list. Refused with an error (mesh unchanged) when the count is not
    // a multiple of 3 or an index lies outside [0, VertexCount()). Recomputes the bounds
    // unless told not to, as the original engine does.
    bool SetTriangles(std::vector<int>&& triangles, bool calculateBounds = true);
    bool SetTriangles(std::span<const int> triangles, bool calculateBounds = true);

    // --- colours: kept in the form they were given (floats or bytes) ---
    bool HasColors() const { return !_colors.empty() || !_colors32.empty(); }
    // True when the colours were last set as bytes.
    bool ColorsAreBytes() const { return !_colors32.empty(); }
    std::vector<Color> Colors() const;
    void GetColors(std::vector<Color>& out) const;
    std::vector<Color32> Colors32() const;
    void GetColors32(std::vector<Color32>& out) const;
    // Empty clears the stream; any other count must equal VertexCount() (else an error).
    bool SetColors(std::vector<Color>&& colors);
    bool SetColors(std::span<const Color> colors);
    bool SetColors32(std::vector<Color32>&& colors);
    bool SetColors32(std::span<const Color32> colors);
    // Raw access for the GPU side: exactly one of these is non-empty when colours exist.
    const std::vector<Color>& ColorsFloat() const { return _colors; }
    const std::vector<Color32>& ColorsBytes() const { return _colors32; }

    // --- texture coordinates (channel 0 is uv, channel 1 is uv2) ---
    const std::vector<Vector2>& Uv() const { return _uv[0]; }
    bool SetUv(std::vector<Vector2>&& uv) { return SetUVs(0, std::move(uv)); }
    bool SetUv(std::span<const Vector2> uv) { return SetUVs(0, uv); }
    const std::vector<Vector2>& Uv2() const { return _uv[1]; }
    bool SetUv2(std::vector<Vector2>&& uv) { return SetUVs(1, std::move(uv)); }
    bool SetUv2(std::span<const Vector2> uv) { return SetUVs(1, uv); }
    // Channel 0 or 1; others are refused with an error. Counts as for SetColors.
    bool SetUVs(int channel, std::vector<Vector2>&& uvs);
    bool SetUVs(int channel, std::span<const Vector2> uvs);
    const std::vector<Vector2>& UVs(int channel) const;

    // --- normals (free per-vertex data) and tangents ---
    const std::vector<Vector3>& Normals() const { return _normals; }
    bool SetNormals(std::vector<Vector3>&& normals);
    bool SetNormals(std::span<const Vector3> normals);
    const std::vector<Vector4>& Tangents() const { return _tangents; }
    bool SetTangents(std::vector<Vector4>&& tangents);
    bool SetTangents(std::span<const Vector4> tangents);

    // --- partial updates: overwrite [start, start + values.size()) of one stream ---
    // The vertex count stays; a range outside the stream (or a stream that is absent) is
    // refused with an error. Only the written range is re-uploaded.
    bool UpdateVertices(int start, std::span<const Vector3> values);
    bool UpdateColors(int start, std::span<const Color> values);
    bool UpdateColors32(int start, std::span<const Color32> values);
    bool UpdateUVs(int channel, int start, std::span<const Vector2> values);
    bool UpdateNormals(int start, std::span<const Vector3> values);

    // --- bounds ---
    const Engine::Bounds& Bounds() const { return _bounds; }
    void SetBounds(const Engine::Bounds& bounds) { _bounds = bounds; }
    // The box around all vertices (an empty box at the origin for no vertices).
    void RecalculateBounds();

    // A hint that the mesh is rewritten often; the GPU side keeps its buffers for updates.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    // Replaces this mesh by the given meshes one after another: positions (moved by each
    // instance's transform when `useMatrices`), indices shifted past the vertices before
    // them, and every stream that any of them has, filled with the stream's default (white,
    // zero) where one lacks it. Normals and tangents are copied as they are, since they carry
    // game data. Meshes here have one sub-mesh, so `mergeSubMeshes` changes nothing. Null
    // meshes, other sub-mesh indices and this mesh itself are skipped with a warning. The
    // bounds are recomputed.
    void CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes = true, bool useMatrices = true);

    // Whether code may read the geometry; a mesh asset whose data only the GPU side needs is
    // marked no longer readable (its users then keep it alive by count).
    bool IsReadable() const { return _readable; }
    void MarkNoLongerReadable() { _readable = false; }

    // Drops every vertex, index and stream. The dynamic hint stays, and so does the storage
    // (whatever keepVertexLayout says), so refilling to a size seen before allocates nothing.
    void Clear(bool keepVertexLayout = true);

    // --- for the GPU side ---
    // Taken anew with every change to a stream or the indices, from a count shared by all
    // meshes: no two states of any meshes have the same revision, so the revision alone
    // tells whether a copy of this mesh's data is current.
    std::uint64_t Revision() const { return _revision; }
    const MeshChanges& Changes() const { return _changes; }
    // Marks everything as uploaded.
    void AcknowledgeChanges() const;

private:
    bool CheckStreamCount(std::size_t count, const char* streamName) const;
    template <class Source> bool StoreVertices(Source&& vertices);
    template <class Source> bool StoreTriangles(Source&& triangles, bool calculateBounds);
    template <class Source> bool StoreColors(Source&& colors);
    template <class Source> bool StoreColors32(Source&& colors);
    template <class Source> bool StoreUVs(int channel, Source&& uvs);
    template <class Source> bool StoreNormals(Source&& normals);
    template <class Source> bool StoreTangents(Source&& tangents);
    void MarkStream(MeshStream stream, int first, int last);
    void MarkLayout();
    void MarkIndices();

    static std::uint64_t NextRevision();

    std::vector<Vector3> _vertices;
    std::vector<int> _triangles;
    std::uint64_t _revision = NextRevision();
    std::vector<Color> _colors;
    std::vector<Color32> _colors32;
    std::vector<Vector2> _uv[2];
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    Engine::Bounds _bounds;
    bool _dynamic = false;
    bool _readable = true;
    mutable MeshChanges _changes;
};

} // namespace Engine
