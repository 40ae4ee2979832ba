// The only file that includes CGAL: its Delaunay triangulation over the kernel of exact
// predicates and inexact constructions, whose orientation and in-circle tests never go
// wrong on nearly collinear or cocircular points (as a photo's regular border points are).
#include "artworks/photo/DelaunayTriangulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

namespace PhotoImport {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase>;
using Triangulation = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;
using Site = std::pair<Kernel::Point_2, int>;

bool Usable(const Engine::Vector3& p, const Engine::Rect& bounds) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= bounds.x && p.y >= bounds.y &&
           p.x <= bounds.x + bounds.width && p.y <= bounds.y + bounds.height;
}

} // namespace

std::vector<DelaunayTriangle> DelaunayTriangulation::Triangulate(std::span<const Engine::Vector3> points,
                                                                 const Engine::Rect& bounds) {
    // The usable points by position, the first of coincident ones kept: CGAL would keep one
    // of them too, but which one's index would depend on its insertion order.
    std::vector<Site> sites;
    sites.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        if (Usable(points[i], bounds)) sites.emplace_back(Kernel::Point_2(points[i].x, points[i].y), static_cast<int>(i));
    std::sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) {
        if (a.first.x() != b.first.x()) return a.first.x() < b.first.x();
        if (a.first.y() != b.first.y()) return a.first.y() < b.first.y();
        return a.second < b.second;
    });
    sites.erase(std::unique(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.first == b.first; }),
                sites.end());

    std::vector<DelaunayTriangle> triangles;
    if (sites.size() < 3) return triangles;
    Triangulation triangulation;
    triangulation.insert(sites.begin(), sites.end());
    if (triangulation.dimension() < 2) return triangles;
    triangles.reserve(triangulation.number_of_faces());
    for (auto face = triangulation.finite_faces_begin(); face != triangulation.finite_faces_end(); ++face)
        triangles.push_back({face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
    return triangles;
}

} // namespace PhotoImport
