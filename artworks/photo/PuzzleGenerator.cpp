/*
 * Turns a picture into a mesh of flat-coloured triangles through a chain of stages:
 * GenerateMeshAsync checks and resizes the pixels, FromColorsMatrix derives the edge map and picks
 * points from it, and FromPoints triangulates them and fills the arrays. A stage that fails or is
 * cancelled returns false, which ends the chain. The output is assigned only at the end of
 * FromPoints, so a stopped run leaves the earlier record intact, while the input picture is
 * overwritten on the way. ApplyMeshData stands apart from the chain and copies a finished record
 * into an engine mesh.
 */
#include "artworks/photo/PuzzleGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "artworks/photo/GeometryHelper.h"
#include "artworks/photo/ImageMatrix.h"
#include "artworks/photo/ImageProcessing.h"
#include "artworks/photo/PointsManager.h"
#include "artworks/textures/Texture2DExtensions.h"
#include "common/helpers/HSLColor.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace PhotoImport {

namespace {

// The game's generation parameters.
constexpr int MERGE_DIST = 7;
constexpr float FACTOR = 0.6f;
constexpr int BIAS = 1;
constexpr float TOLERANCE = 0.8f;
constexpr int MIN_EDGE_POINTS = 10;
constexpr int MAX_EDGE_POINTS = 32;

// A null flag means that the run cannot be cancelled. Relaxed order is enough because the flag is
// only a request to stop; no other data is read on the strength of it.
bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

} // namespace

Engine::Color32 PuzzleGenerator::TriangleColor(const TriangulationData& data, const Engine::Vector3& a, const Engine::Vector3& b,
                                               const Engine::Vector3& c) {
    float minX = 2147483648.0f, minY = 2147483648.0f, maxX = -2147483648.0f, maxY = -2147483648.0f;
    for (const Engine::Vector3* p : {&a, &b, &c}) {
        minX = std::min(minX, p->x);
        minY = std::min(minY, p->y);
        maxX = std::max(maxX, p->x);
        maxY = std::max(maxY, p->y);
    }
    // Corners lie inside the point space, which the picture covers; the clamp only keeps a
    // caller's odd record from reading outside the picture.
    const int fromX = std::max(static_cast<int>(minX), 0), toX = std::min(static_cast<int>(maxX), data.Width);
    // The casts drop fractions and the upper bounds are exclusive: corners spanning x from 2.5 to
    // 6.8 test columns 2 to 5.
    const int fromY = std::max(static_cast<int>(minY), 0), toY = std::min(static_cast<int>(maxY), data.Height);
    const Engine::Vector2 a2(a.x, a.y), b2(b.x, b.y), c2(c.x, c.y);
    long long r = 0, g = 0, bl = 0, count = 0;
    for (int y = fromY; y < toY; ++y) {
        // Rows are stepped by the picture's width, which is larger than the side of the point
        // space by the kernel's margin.
        const Engine::Color32* row = data.Colors.data() + static_cast<std::size_t>(y) * data.Width;
        for (int x = fromX; x < toX; ++x) {
            if (!GeometryHelper::InTriangle(Engine::Vector2(static_cast<float>(x), static_cast<float>(y)), a2, b2, c2)) continue;
            r += row[x].r;
            g += row[x].g;
            bl += row[x].b;
            ++count;
        }
    }
    // A sliver can miss every integer pixel; leaving here also keeps the divisions below from
    // dividing by zero.
    if (count == 0) return Engine::Color32(0, 0, 0, 255);
    // The mean is an integer division made before scaling: a sum of 500 over 3 pixels gives 166,
    // then 166 / 255.
    Cairn::HSLColor hsl(Engine::Color(static_cast<float>(r / count) / 255.0f, static_cast<float>(g / count) / 255.0f,
                                      static_cast<float>(bl / count) / 255.0f, 1.0f));
    hsl.SetSaturation(hsl.Saturation() + 30.0f);
    hsl.SetLuminosity(hsl.Luminosity() + 10.0f);
    Engine::Color color = hsl;
    // Set after the HSL conversion, so the triangle is opaque whatever alpha the conversion
    // yields.
    color.a = 1.0f;
    return Engine::Color32(color);
}

int PuzzleGenerator::EdgePointsFor(float lod) {
    // NaN is mapped to 0 first, because converting a NaN float to int is undefined. A level of
    // 0.25 interpolates to 15.5 and is cut to 15 blocks.
    const float t = std::isnan(lod) ? 0.0f : Engine::Mathf::Clamp01(lod);
    return static_cast<int>(Engine::Mathf::Lerp(static_cast<float>(MIN_EDGE_POINTS), static_cast<float>(MAX_EDGE_POINTS), t));
}

// Runs to completion on the calling thread; the worker comes from the job that calls it. Once the
// resize has been stored the original pixels are gone, so a second run at another level of detail
// needs the picture filled in again to start from full quality.
bool PuzzleGenerator::GenerateMeshAsync(PictureData& input, PuzzleMeshData& output, const std::atomic<bool>* cancel) {
    if (input.Colors.empty()) {
        Engine::Debug::LogError("Photo Import: Can't generate mesh from an empty texture!");
        return false;
    }
    // The signs are tested before the casts: as unsigned values, sides of -2 and -3 would multiply
    // and wrap round to 6 and could match a six-colour array.
    if (input.Width <= 0 || input.Height <= 0 ||
        input.Colors.size() != static_cast<std::size_t>(input.Width) * static_cast<std::size_t>(input.Height)) {
        Engine::Debug::LogErrorFormat("Photo Import: {0} colours are not a {1}x{2} picture", input.Colors.size(), input.Width,
                                      input.Height);
        return false;
    }
    const int edgePoints = EdgePointsFor(input.LOD);
    KernelMatrix kernel = ImageMatrix::Laplacian5x5();
    // The kernel's reach on either side of its centre: side 5 gives 2. It is read here because the
    // kernel is moved away below.
    const int h = (static_cast<int>(kernel.size()) - 1) / 2;

    if (input.Width != input.Height) {
        int side = 0;
        input.Colors = Texture2DExtensions::CropToSquare(input.Colors, input.Width, input.Height, side);
        input.Width = input.Height = side;
    }
    if (Cancelled(cancel)) return false;
    // The edge map loses h pixels at each border, so the picture is made that much larger: 400 + 2
    // * 2 = 404 leaves an edge map of exactly 400.
    const int working = 2 * h + WORKING_TEX_SIZE;
    std::optional<std::vector<Engine::Color32>> resized = Texture2DExtensions::ResizeTexture(
        input.Colors, input.Width, input.Height, Texture2DExtensions::ImageFilterMode::Nearest, working, working);
    if (!resized) return false;
    input.Colors = std::move(*resized);
    input.Width = input.Height = working;
    if (Cancelled(cancel)) return false;

    // The record takes its colours by value, so the input keeps its own copy of the resized
    // picture.
    const TriangulationData data(input.Colors, working, working, edgePoints, MERGE_DIST, WORKING_TEX_SIZE, std::move(kernel),
                                 FACTOR, BIAS, TOLERANCE);
    return FromColorsMatrix(data, output, {}, cancel);
}

bool PuzzleGenerator::FromColorsMatrix(const TriangulationData& data, PuzzleMeshData& output, const Observer& observer,
                                       const std::atomic<bool>* cancel) {
    const std::vector<float> edges = ImageProcessing::CalculateConvolutionMatrix(data);
    if (edges.empty()) return false;
    const int h = (static_cast<int>(data.Matrix.size()) - 1) / 2;
    const int edgeWidth = data.Width - 2 * h, edgeHeight = data.Height - 2 * h;
    const int size = std::min(data.DownscaleTo, data.DownscaleTo + 2 * h);
    // The point space is read from the first row and column of the edge map, so it must fit inside
    // it. A side below 1 must also stop here, since weightOf divides by it.
    if (size < 1 || size > edgeWidth || size > edgeHeight) {
        Engine::Debug::LogErrorFormat("Photo Import: a point space of side {0} does not fit a {1}x{2} edge map", size,
                                      edgeWidth, edgeHeight);
        return false;
    }
    if (Cancelled(cancel)) return false;

    // Translates a row-major index of the point space into one of the edge map, whose rows may be
    // longer. With size 400 and edgeWidth 500, n = 805 is row 2, column 5, and reads entry 1005.
    const auto weightOf = [&edges, size, edgeWidth](int n) {
        return edges[static_cast<std::size_t>(n / size) * edgeWidth + n % size];
    };
    const std::vector<Engine::Vector3> points = PointsManager::GeneratePoints(weightOf, size, data.EdgePoints, data.Tolerance,
                                                                               data.MergeDist);
    if (points.empty()) return false;
    if (Cancelled(cancel)) return false;

    return FromPoints(data, points, output, observer, cancel);
}

bool PuzzleGenerator::FromPoints(const TriangulationData& data, std::span<const Engine::Vector3> points, PuzzleMeshData& output,
                                 const Observer& observer, const std::atomic<bool>* cancel) {
    const auto extent = static_cast<float>(data.DownscaleTo);
    const std::vector<DelaunayTriangle> triangles = DelaunayTriangulation::Triangulate(points, Engine::Rect(0, 0, extent, extent));
    // The triangle span views a local vector, so an observer must copy whatever it wants to keep
    // after the call.
    if (observer) observer(points, triangles);
    if (Cancelled(cancel)) return false;

    // Everything is built in a local record, so a cancel or an exception inside the loop cannot
    // leave the output half filled.
    PuzzleMeshData made;
    const std::size_t vertexCount = triangles.size() * 3;
    made.Vertices.resize(vertexCount);
    made.Triangles.resize(vertexCount);
    made.Colors.resize(vertexCount);
    made.Normals.resize(vertexCount);
    made.UVs.assign(vertexCount, Engine::Vector2(0.0f, 0.0f));
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const DelaunayTriangle& triangle = triangles[t];
        const Engine::Vector3& a = points[static_cast<std::size_t>(triangle.A)];
        const Engine::Vector3& b = points[static_cast<std::size_t>(triangle.B)];
        const Engine::Vector3& c = points[static_cast<std::size_t>(triangle.C)];
        const Engine::Color32 color = TriangleColor(data, a, b, c);
        // The normal carries the triangle's number instead of a surface direction. Counting from 1
        // keeps the first triangle's normal from being the zero vector.
        const Engine::Vector3 normal(static_cast<float>(t + 1), 0.0f, 0.0f);
        const Engine::Vector3 corners[3] = {Engine::Vector3(a.x, a.y, 0.0f), Engine::Vector3(b.x, b.y, 0.0f),
                                            Engine::Vector3(c.x, c.y, 0.0f)};
        // Corners are not shared, because a vertex holds a single colour and a single triangle
        // number. Triangle 2 therefore fills vertices 6, 7 and 8.
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t v = 3 * t + k;
            made.Vertices[v] = corners[k];
            made.Triangles[v] = static_cast<int>(v);
            made.Colors[v] = color;
            made.Normals[v] = normal;
        }
        // Polled after every 64th triangle, so a long run stops soon without reading the flag for
        // each one.
        if (t % 64 == 63 && Cancelled(cancel)) return false;
    }
    // Only the vertex copies are recentred; the colours were sampled at the original points, which
    // still match the picture's coordinates.
    GeometryHelper::OptimizeCenter(made.Vertices);
    output = std::move(made);
    return true;
}

void PuzzleGenerator::ApplyMeshData(Engine::Mesh& mesh, const PuzzleMeshData& data) {
    mesh.Clear();
    const std::size_t count = data.Vertices.size();
    // The index list only has to be a multiple of three long; the per-vertex arrays must each
    // match the vertex count.
    if (data.Triangles.size() % 3 != 0 || data.Colors.size() != count || data.Normals.size() != count ||
        data.UVs.size() != count) {
        Engine::Debug::LogError("Photo Import: " + data.ToString() + " does not describe one mesh");
        return;
    }
    mesh.SetVertices(std::span<const Engine::Vector3>(data.Vertices));
    // The vertices go in first because the indices refer to them. When the triangles are refused,
    // the second clear removes those vertices again.
    if (!mesh.SetTriangles(std::span<const int>(data.Triangles), false)) {
        mesh.Clear();
        return;
    }
    mesh.SetColors32(std::span<const Engine::Color32>(data.Colors));
    mesh.SetNormals(std::span<const Engine::Vector3>(data.Normals));
    mesh.SetUv(std::span<const Engine::Vector2>(data.UVs));
    mesh.RecalculateBounds();
}

} // namespace PhotoImport
