/*
 * Collects outline bands and digit quads in shared vertex lists and copies them into a mesh. A
 * band has two vertices at the same position for each corner, the first with a zero normal and the
 * second with its sideways offset as the normal, so the positions alone give no width. AddPolygon
 * and AddNumber append to the same lists, whose entries must stay in step, and FillMesh hands all
 * of them over at once.
 */
#include "puzzle/WireframeMeshBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Cairn::Geometry {

namespace {

constexpr float kDegToRad = 0.017453292f;
// Below this half-angle sine a corner counts as 0 degrees: its offset would be endless.
constexpr float kMinHalfAngleSine = 1e-4f;
// Below this length the two edge directions cancel: a straight corner.
constexpr float kStraightCorner = 1e-6f;
constexpr float kDigitAspect = 0.6f;

bool Finite(const Engine::Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

Engine::Vector3 Planar(const Engine::Vector3& v) { return Engine::Vector3(v.x, v.y, 0.0f); }

} // namespace

// The capacity counts vertices. Three indices are reserved for each, which is just what a band
// needs: n corners make 2n vertices and 6n indices. A negative capacity reserves nothing.
WireframeMeshBuilder::WireframeMeshBuilder(int capacity) {
    const std::size_t n = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    _vertices.reserve(n);
    _normals.reserve(n);
    _uvs.reserve(n);
    _colors.reserve(n);
    _triangles.reserve(3 * n);
}

bool WireframeMeshBuilder::AddPolygon(std::span<const Engine::Vector3> outline, std::optional<Engine::Color> color) {
    const int n = static_cast<int>(outline.size());
    auto skip = [&](const char* why) {
        Engine::Debug::LogWarning(Engine::Format("WireframeMeshBuilder: outline of {0} points skipped: {1}", n, why));
        // A skipped outline still gets an entry, so _bandSizes has one for each AddPolygon call,
        // in order.
        _bandSizes.push_back(0);
        return false;
    };
    if (n < 3) return skip("fewer than 3 points");

    // Every corner's offset first, so a bad corner leaves the lists untouched.
    std::vector<Engine::Vector3> offsets(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Engine::Vector3& p = outline[static_cast<std::size_t>(i)];
        const Engine::Vector3& prev = outline[static_cast<std::size_t>(i == 0 ? n - 1 : i - 1)];
        const Engine::Vector3& next = outline[static_cast<std::size_t>(i == n - 1 ? 0 : i + 1)];
        if (!Finite(p)) return skip("a point is not finite");
        const Engine::Vector3 toPrev = Planar(prev - p), toNext = Planar(next - p);
        // Planar has dropped z, so two neighbours that differ only in z count as coinciding too.
        if (toPrev.Magnitude() <= 0.0f || toNext.Magnitude() <= 0.0f) return skip("two neighbouring points coincide");
        const Engine::Vector3 a = toPrev.Normalized(), b = toNext.Normalized();
        const float s = std::sin(Engine::Vector3::Angle(a, b) * kDegToRad * 0.5f);
        // Written as a negated comparison so that a NaN sine is refused as well.
        if (!(s >= kMinHalfAngleSine)) return skip("a corner of 0 degrees");
        const Engine::Vector3 sum = a + b;
        Engine::Vector3 offset;
        if (sum.Magnitude() < kStraightCorner) {
            // The limit of the bisector rule on a straight run: the right-hand perpendicular.
            offset = Engine::Vector3(b.y, -b.x, 0.0f);
        } else {
            // The sign puts the offset on the right-hand side of the direction of travel: inside a
            // clockwise outline, outside a counter-clockwise one. Dividing by the half-angle sine
            // keeps the band's edge at distance 1 from both sides; a 90 degree corner gets a
            // length of 1 / 0.707, about 1.414.
            const float sign = a.x * b.y - a.y * b.x >= 0.0f ? 1.0f : -1.0f;
            offset = sum.Normalized() * (sign / s);
        }
        offsets[static_cast<std::size_t>(i)] = offset;
    }

    const Engine::Color tint = color.value_or(Color);
    const int base = static_cast<int>(_vertices.size());
    const Engine::Vector2 uv(BAND_UV, BAND_UV);
    for (int i = 0; i < n; ++i) {
        const Engine::Vector3& p = outline[static_cast<std::size_t>(i)];
        _vertices.push_back(p);
        _normals.push_back(Engine::Vector3::Zero());
        _vertices.push_back(p);
        _normals.push_back(offsets[static_cast<std::size_t>(i)]);
        for (int k = 0; k < 2; ++k) {
            _uvs.push_back(uv);
            _colors.push_back(tint);
        }
        if (i > 0) {
            // m is the offset vertex of the previous corner. For i = 1 and base 0 it is 1, and the
            // triangles 2, 1, 0 and 1, 2, 3 join corners 0 and 1.
            const int m = base + 2 * i - 1;
            _triangles.insert(_triangles.end(), {m + 1, m, m - 1, m, m + 1, m + 2});
        }
    }
    // Joins the last corner back to the first. With four corners and base 0 these are 7, 0, 1 and
    // 0, 7, 6.
    const int last = base + 2 * n - 1, first = base;
    _triangles.insert(_triangles.end(), {last, first, first + 1, first, last, last - 1});
    _bandSizes.push_back(2 * n);
    return true;
}

// The digits are centred on the given point. Number 12 at (0, 0) with height 10 has digits 6 wide:
// the 1 spans x -6 to 0 with u 0.1 to 0.2, the 2 spans x 0 to 6 with u 0.2 to 0.3.
void WireframeMeshBuilder::AddNumber(int number, const Engine::Vector2& centre, float height, std::optional<Engine::Color> color) {
    const std::string digits = std::to_string(number);
    const Engine::Color tint = color.value_or(Color);
    const float width = height * kDigitAspect;
    const float left = centre.x - width * static_cast<float>(digits.size()) * 0.5f;
    const float bottom = centre.y - height * 0.5f;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const char ch = digits[k];
        // A minus sign has no cell; it takes the blank space right of the strip.
        const float cell = ch >= '0' && ch <= '9' ? static_cast<float>(ch - '0') : 10.0f;
        const float x0 = left + width * static_cast<float>(k), x1 = x0 + width;
        const float u0 = cell / 10.0f, u1 = (cell + 1.0f) / 10.0f;
        const int base = static_cast<int>(_vertices.size());
        const Engine::Vector3 corners[] = {{x0, bottom, 0}, {x1, bottom, 0}, {x0, bottom + height, 0}, {x1, bottom + height, 0}};
        const Engine::Vector2 uvs[] = {{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
        for (int c = 0; c < 4; ++c) {
            _vertices.push_back(corners[c]);
            _normals.push_back(Engine::Vector3::Zero());
            _uvs.push_back(uvs[c]);
            _colors.push_back(tint);
        }
        _triangles.insert(_triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
}

void WireframeMeshBuilder::AddPolygonData(const PolygonData& polygon, bool withoutFrame, float numberHeight) {
    if (!withoutFrame) {
        std::vector<Engine::Vector3> outline;
        outline.reserve(polygon.Vertices.size());
        for (const Engine::Vector3& v : polygon.Vertices)
            outline.emplace_back(v.x + polygon.Incetner.x, v.y + polygon.Incetner.y, v.z);
        // Swapping the last two turns corners given row by row, such as (0, 0), (1, 0), (0, 1),
        // (1, 1), into a walk around the edge; unswapped, that outline would cross itself.
        if (outline.size() == 4) std::swap(outline[2], outline[3]);
        AddPolygon(outline, polygon.Color);
    }
    // Added even when the outline was skipped, and in the builder's own Color rather than the
    // polygon's.
    AddNumber(polygon.Idx, polygon.Incetner, numberHeight);
}

Engine::Mesh* WireframeMeshBuilder::BuildMesh() const {
    Engine::Mesh* mesh = Engine::Mesh::Create("Wireframe");
    FillMesh(*mesh);
    return mesh;
}

// The lists are only read, so the builder can go on adding and fill again, and the later mesh
// holds everything so far. Vertices are set before the triangles that index them.
void WireframeMeshBuilder::FillMesh(Engine::Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(std::span<const Engine::Vector3>(_vertices));
    mesh.SetNormals(std::span<const Engine::Vector3>(_normals));
    mesh.SetColors(std::span<const Engine::Color>(_colors));
    mesh.SetUv(std::span<const Engine::Vector2>(_uvs));
    mesh.SetTriangles(std::span<const int>(_triangles));
    mesh.RecalculateBounds();
}

} // namespace Cairn::Geometry
