/*
 * Keeps a mesh's vertex streams and index list consistent while recording what a GPU copy must
 * upload again. The Set functions, for moved vectors and copied ranges alike, go through shared
 * Store templates that check the input, replace the data, then mark either the layout, the indices
 * or a dirty range. The Update functions overwrite part of a stream through UpdateRange and mark
 * just that part. Each mark also takes a fresh revision. Positions must be set first, since the
 * other streams and the triangle indices are checked against their count. CombineMeshes builds its
 * result in local vectors and feeds it through the same Set functions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/AssetCreation.h"

namespace Engine {

namespace {

// Resizes a stream that exists to `count`, zero-filling new entries; absent streams stay absent.
template <class T>
void FitStream(std::vector<T>& stream, std::size_t count) {
    if (!stream.empty()) stream.resize(count, T{});
}

// Moves a vector in, or copies a range into the storage already there.
template <class T>
void Store(std::vector<T>& target, std::vector<T>&& source) {
    target = std::move(source);
}
template <class T>
void Store(std::vector<T>& target, std::span<const T> source) {
    target.assign(source.begin(), source.end());
}

template <class T>
bool UpdateRange(std::vector<T>& stream, int start, std::span<const T> values, const char* streamName, const Mesh& mesh) {
    // A write of nothing succeeds whatever `start` is, even on an absent stream. The caller's
    // MarkStream then adds no range but still takes a new revision.
    if (values.empty()) return true;
    // The sign is tested before the cast, which would turn a negative start into a huge value.
    // With 10 entries, start 8 and 2 values fit (8 + 2 = 10), while start 9 is refused.
    if (stream.empty() || start < 0 || static_cast<std::size_t>(start) + values.size() > stream.size()) {
        Debug::LogError(std::string("Mesh.") + streamName + " update out of bounds: start " + std::to_string(start) +
                            ", count " + std::to_string(values.size()) + ", stream length " + std::to_string(stream.size()),
                        &mesh);
        return false;
    }
    std::copy(values.begin(), values.end(), stream.begin() + start);
    return true;
}

} // namespace

std::uint64_t Mesh::NextRevision() {
    // Counting starts at 1, so 0 is not handed out as a revision. Relaxed order is enough because
    // callers need distinct numbers, not an ordering of other memory.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// _changes and _revision are left to their default initializers, so the copy starts with layout
// and indices marked and with a revision of its own.
Mesh::Mesh(const Mesh& other)
    : Object(other.Name()),
      _vertices(other._vertices),
      _triangles(other._triangles),
      _colors(other._colors),
      _colors32(other._colors32),
      _uv{other._uv[0], other._uv[1]},
      _normals(other._normals),
      _tangents(other._tangents),
      _bounds(other._bounds),
      _dynamic(other._dynamic) {}

Mesh* Mesh::Create(std::string name) { return CreateAsset<Mesh>(std::move(name)); }

Mesh* Mesh::Copy(const Mesh& source) { return CreateAsset<Mesh>(source); }

// Zero passes because setting an empty array is how a caller removes a stream. With 4 vertices,
// counts 0 and 4 pass; 3 is logged and refused.
bool Mesh::CheckStreamCount(std::size_t count, const char* streamName) const {
    if (count == 0 || count == _vertices.size()) return true;
    Debug::LogError(std::string("Mesh.") + streamName +
                        " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
                    this);
    return false;
}

// Ranges merge into one span until acknowledged, so the gap between two writes counts as changed
// too: [2, 4) and then [10, 12) leave [2, 12).
void Mesh::MarkStream(MeshStream stream, int first, int last) {
    _changes.streams[static_cast<int>(stream)].Add(first, last);
    _revision = NextRevision();
}

void Mesh::MarkLayout() {
    _changes.layout = true;
    _revision = NextRevision();
}

void Mesh::MarkIndices() {
    _changes.indices = true;
    _revision = NextRevision();
}

template <class Source>
bool Mesh::StoreVertices(Source&& vertices) {
    if (!_triangles.empty()) {
        // Checking the maximum is enough, because StoreTriangles lets in no negative index. A
        // highest index of 5 needs at least 6 vertices, and an empty array is refused while
        // triangles remain.
        int highest = *std::max_element(_triangles.begin(), _triangles.end());
        if (highest >= static_cast<int>(vertices.size())) {
            Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
                            "by the triangles array.",
                            this);
            return false;
        }
    }
    // Compared before Store, which replaces the old count and may empty the source by moving from
    // it.
    const bool resized = vertices.size() != _vertices.size();
    Store(_vertices, std::forward<Source>(vertices));
    if (resized) {
        // Keeps the rule that a non-empty stream has one entry per vertex: going from 4 to 6
        // vertices adds two zero entries to each stream present.
        const std::size_t count = _vertices.size();
        FitStream(_colors, count);
        FitStream(_colors32, count);
        FitStream(_uv[0], count);
        FitStream(_uv[1], count);
        FitStream(_normals, count);
        FitStream(_tangents, count);
        MarkLayout();
    } else {
        MarkStream(MeshStream::Position, 0, VertexCount());
    }
    return true;
}

bool Mesh::SetVertices(std::vector<Vector3>&& vertices) { return StoreVertices(std::move(vertices)); }
bool Mesh::SetVertices(std::span<const Vector3> vertices) { return StoreVertices(vertices); }

template <class Source>
bool Mesh::StoreTriangles(Source&& triangles, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", this);
        return false;
    }
    const int count = VertexCount();
    // The whole list is checked before Store, because the old list could not be restored after it.
    // StoreVertices also relies on these limits holding for the stored indices.
    for (int index : triangles) {
        if (index < 0 || index >= count) {
            Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                                std::to_string(triangles.size()) + ", VertexCount: " + std::to_string(count),
                            this);
            return false;
        }
    }
    Store(_triangles, std::forward<Source>(triangles));
    MarkIndices();
    if (calculateBounds) RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::vector<int>&& triangles, bool calculateBounds) { return StoreTriangles(std::move(triangles), calculateBounds); }
bool Mesh::SetTriangles(std::span<const int> triangles, bool calculateBounds) { return StoreTriangles(triangles, calculateBounds); }

std::vector<Color> Mesh::Colors() const {
    std::vector<Color> out;
    GetColors(out);
    return out;
}

// Converts when bytes are the form held. Otherwise it copies the floats, which also empties `out`
// when the mesh has no colours.
void Mesh::GetColors(std::vector<Color>& out) const {
    if (!_colors32.empty()) {
        out.resize(_colors32.size());
        for (std::size_t i = 0; i < _colors32.size(); ++i) out[i] = Color(_colors32[i]);
    } else {
        out.assign(_colors.begin(), _colors.end());
    }
}

std::vector<Color32> Mesh::Colors32() const {
    std::vector<Color32> out;
    GetColors32(out);
    return out;
}

void Mesh::GetColors32(std::vector<Color32>& out) const {
    if (!_colors.empty()) {
        out.resize(_colors.size());
        for (std::size_t i = 0; i < _colors.size(); ++i) out[i] = Color32(_colors[i]);
    } else {
        out.assign(_colors32.begin(), _colors32.end());
    }
}

template <class Source>
bool Mesh::StoreColors(Source&& colors) {
    if (!CheckStreamCount(colors.size(), "colors")) return false;
    // Going from bytes to floats changes the entry format, so it is a layout change even at equal
    // counts. This must be worked out before the clear and Store below destroy what it compares.
    const bool layout = !_colors32.empty() || colors.size() != _colors.size();
    // Keeps the rule that at most one colour form holds data, on which ColorsAreBytes and the
    // getters depend. An empty input thus removes colours of either form.
    _colors32.clear();
    Store(_colors, std::forward<Source>(colors));
    if (layout) MarkLayout();
    else MarkStream(MeshStream::Color, 0, VertexCount());
    return true;
}

bool Mesh::SetColors(std::vector<Color>&& colors) { return StoreColors(std::move(colors)); }
bool Mesh::SetColors(std::span<const Color> colors) { return StoreColors(colors); }

template <class Source>
bool Mesh::StoreColors32(Source&& colors) {
    if (!CheckStreamCount(colors.size(), "colors32")) return false;
    // As in StoreColors, a format change counts: 4 byte colours over 4 floats mark the layout, but
    // over 4 bytes they mark only the Color range.
    const bool layout = !_colors.empty() || colors.size() != _colors32.size();
    _colors.clear();
    Store(_colors32, std::forward<Source>(colors));
    if (layout) MarkLayout();
    else MarkStream(MeshStream::Color, 0, VertexCount());
    return true;
}

bool Mesh::SetColors32(std::vector<Color32>&& colors) { return StoreColors32(std::move(colors)); }
bool Mesh::SetColors32(std::span<const Color32> colors) { return StoreColors32(colors); }

template <class Source>
bool Mesh::StoreUVs(int channel, Source&& uvs) {
    // Tested before _uv is indexed, since it has just two entries.
    if (channel != 0 && channel != 1) {
        Debug::LogError("Mesh.SetUVs: only UV channels 0 and 1 are supported, got " + std::to_string(channel), this);
        return false;
    }
    if (!CheckStreamCount(uvs.size(), channel == 0 ? "uv" : "uv2")) return false;
    std::vector<Vector2>& stream = _uv[channel];
    const bool layout = uvs.size() != stream.size();
    Store(stream, std::forward<Source>(uvs));
    if (layout) MarkLayout();
    else MarkStream(channel == 0 ? MeshStream::UV0 : MeshStream::UV1, 0, VertexCount());
    return true;
}

bool Mesh::SetUVs(int channel, std::vector<Vector2>&& uvs) { return StoreUVs(channel, std::move(uvs)); }
bool Mesh::SetUVs(int channel, std::span<const Vector2> uvs) { return StoreUVs(channel, uvs); }

const std::vector<Vector2>& Mesh::UVs(int channel) const {
    // Static, so the reference returned for an unknown channel stays valid. Such a channel reads
    // as an absent stream, with no error logged.
    static const std::vector<Vector2> kNone;
    return channel == 0 || channel == 1 ? _uv[channel] : kNone;
}

template <class Source>
bool Mesh::StoreNormals(Source&& normals) {
    if (!CheckStreamCount(normals.size(), "normals")) return false;
    const bool layout = normals.size() != _normals.size();
    Store(_normals, std::forward<Source>(normals));
    if (layout) MarkLayout();
    else MarkStream(MeshStream::Normal, 0, VertexCount());
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3>&& normals) { return StoreNormals(std::move(normals)); }
bool Mesh::SetNormals(std::span<const Vector3> normals) { return StoreNormals(normals); }

template <class Source>
bool Mesh::StoreTangents(Source&& tangents) {
    if (!CheckStreamCount(tangents.size(), "tangents")) return false;
    const bool layout = tangents.size() != _tangents.size();
    Store(_tangents, std::forward<Source>(tangents));
    if (layout) MarkLayout();
    else MarkStream(MeshStream::Tangent, 0, VertexCount());
    return true;
}

bool Mesh::SetTangents(std::vector<Vector4>&& tangents) { return StoreTangents(std::move(tangents)); }
bool Mesh::SetTangents(std::span<const Vector4> tangents) { return StoreTangents(tangents); }

bool Mesh::UpdateVertices(int start, std::span<const Vector3> values) {
    if (!UpdateRange(_vertices, start, values, "vertices", *this)) return false;
    // The end is exclusive: start 3 with 2 values marks [3, 5). The bounds are not recomputed
    // here, so a caller that moves vertices out of the old box calls RecalculateBounds.
    MarkStream(MeshStream::Position, start, start + static_cast<int>(values.size()));
    return true;
}

bool Mesh::UpdateColors(int start, std::span<const Color> values) {
    // Reaches the float form only. A mesh holding byte colours has an empty _colors, so the update
    // is refused rather than converted.
    if (!UpdateRange(_colors, start, values, "colors", *this)) return false;
    MarkStream(MeshStream::Color, start, start + static_cast<int>(values.size()));
    return true;
}

bool Mesh::UpdateColors32(int start, std::span<const Color32> values) {
    if (!UpdateRange(_colors32, start, values, "colors32", *this)) return false;
    MarkStream(MeshStream::Color, start, start + static_cast<int>(values.size()));
    return true;
}

bool Mesh::UpdateUVs(int channel, int start, std::span<const Vector2> values) {
    if (channel != 0 && channel != 1) {
        Debug::LogError("Mesh.UpdateUVs: only UV channels 0 and 1 are supported, got " + std::to_string(channel), this);
        return false;
    }
    if (!UpdateRange(_uv[channel], start, values, channel == 0 ? "uv" : "uv2", *this)) return false;
    MarkStream(channel == 0 ? MeshStream::UV0 : MeshStream::UV1, start, start + static_cast<int>(values.size()));
    return true;
}

bool Mesh::UpdateNormals(int start, std::span<const Vector3> values) {
    if (!UpdateRange(_normals, start, values, "normals", *this)) return false;
    MarkStream(MeshStream::Normal, start, start + static_cast<int>(values.size()));
    return true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Engine::Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // where a start at zero would give 0 to 5.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::Clear(bool keepVertexLayout) {
    _vertices.clear();
    _triangles.clear();
    _colors.clear();
    _colors32.clear();
    _uv[0].clear();
    _uv[1].clear();
    _normals.clear();
    _tangents.clear();
    _bounds = Engine::Bounds();
    MarkLayout();
    MarkIndices();
}

// Const, with _changes mutable, so that a backend holding a const Mesh can take the changes. Both
// flags are spelled out because a default MeshChanges has them true. The revision stays, as the
// data did not change.
void Mesh::AcknowledgeChanges() const { _changes = MeshChanges{false, false, {}}; }

} // namespace Engine

namespace Engine {

void Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool, bool useMatrices) {
    // The first pass picks the usable meshes and finds which streams the result needs, so that the
    // second can pad from the first vertex on. The pointers refer into `combine`.
    std::vector<const CombineInstance*> parts;
    parts.reserve(combine.size());
    bool colors = false, uv0 = false, uv1 = false, normals = false, tangents = false;
    std::size_t vertexTotal = 0, indexTotal = 0;
    for (const CombineInstance& instance : combine) {
        if (!instance.mesh || instance.mesh == this || instance.subMeshIndex != 0) {
            Debug::LogWarning("CombineMeshes: skipping a null mesh, the target itself or a sub-mesh other than 0", this);
            continue;
        }
        const Mesh& mesh = *instance.mesh;
        parts.push_back(&instance);
        colors |= mesh.HasColors();
        uv0 |= !mesh._uv[0].empty();
        uv1 |= !mesh._uv[1].empty();
        normals |= !mesh._normals.empty();
        tangents |= !mesh._tangents.empty();
        vertexTotal += mesh._vertices.size();
        indexTotal += mesh._triangles.size();
    }

    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color32> colors32;
    std::vector<Vector2> uvs[2];
    std::vector<Vector3> normalData;
    std::vector<Vector4> tangentData;
    vertices.reserve(vertexTotal);
    triangles.reserve(indexTotal);
    for (const CombineInstance* instance : parts) {
        const Mesh& mesh = *instance->mesh;
        // The shift is the number of vertices already appended: after a first mesh of 4 vertices,
        // index 2 of the second becomes 6.
        const int base = static_cast<int>(vertices.size());
        const std::size_t count = mesh._vertices.size();
        for (const Vector3& vertex : mesh._vertices)
            vertices.push_back(useMatrices ? instance->transform.MultiplyPoint3x4(vertex) : vertex);
        for (int index : mesh._triangles) triangles.push_back(base + index);
        // The result holds byte colours, whichever form the sources use. Padding by the mesh's own
        // vertex count keeps the stream in step with the positions, as CheckStreamCount requires
        // later.
        if (colors) {
            if (mesh.HasColors()) {
                for (const Color32& color : mesh.Colors32()) colors32.push_back(color);
            } else {
                colors32.insert(colors32.end(), count, Color32(255, 255, 255, 255));
            }
        }
        const bool wanted[2] = {uv0, uv1};
        for (int channel = 0; channel < 2; ++channel) {
            if (!wanted[channel]) continue;
            const auto& source = mesh._uv[channel];
            if (source.empty()) uvs[channel].insert(uvs[channel].end(), count, Vector2());
            else uvs[channel].insert(uvs[channel].end(), source.begin(), source.end());
        }
        if (normals) {
            if (mesh._normals.empty()) normalData.insert(normalData.end(), count, Vector3());
            else normalData.insert(normalData.end(), mesh._normals.begin(), mesh._normals.end());
        }
        if (tangents) {
            if (mesh._tangents.empty()) tangentData.insert(tangentData.end(), count, Vector4());
            else tangentData.insert(tangentData.end(), mesh._tangents.begin(), mesh._tangents.end());
        }
    }

    // Cleared once the sources are read and before the new positions go in; otherwise SetVertices
    // would test them against the old triangles and could refuse them.
    Clear();
    SetVertices(std::move(vertices));
    if (colors) SetColors32(std::move(colors32));
    if (uv0) SetUVs(0, std::move(uvs[0]));
    if (uv1) SetUVs(1, std::move(uvs[1]));
    if (normals) SetNormals(std::move(normalData));
    if (tangents) SetTangents(std::move(tangentData));
    // Comes last because the indices are checked against the new vertex count; `true` recomputes
    // the bounds from the new positions.
    SetTriangles(std::move(triangles), true);
}

} // namespace Engine
