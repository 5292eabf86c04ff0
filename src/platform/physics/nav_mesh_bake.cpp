/*
 * Turns a triangle list into the bytes of a one-tile Detour mesh by way of Recast's voxel grid.
 * Indices, areas and coordinates are checked before Recast sees them. The triangles are then
 * turned face up, rasterised, filtered for the agent's size, grouped into regions, traced and cut
 * into polygons, each stage reading the results of earlier ones. Area numbers travel one higher
 * through Recast and are moved back before Detour writes them. Input with nothing to walk on gives
 * an empty result, not an error.
 */
#include "platform/physics/nav_mesh_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/runtime/object.h"

namespace mavo {

namespace {

// These deleters let each Recast object free itself through Recast's own function, also when a
// later `Check` throws.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Polygon flags have 16 bits and area n takes bit n, so 15 is the last area that fits.
constexpr int kMaxArea = 15;
// 4096 x 4096 cells: a map some 600 m a side at the default cell size.
constexpr double kMaxBakeCells = 4096.0 * 4096.0;

// Recast and Detour report failure by returning false; this turns it into an exception, with
// `step` finishing the sentence.
void Check(bool ok, const char* step) {
    if (!ok) throw ArgumentError(std::string("navigation mesh bake failed while ") + step);
}

}  // namespace

std::vector<uint8_t> BakeNavMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices,
                                 const NavMeshBakeSettings& s, std::span<const uint8_t> areas) {
    if (indices.size() % 3 != 0) throw ArgumentError("triangle indices must come in threes");
    size_t triangles = indices.size() / 3;
    if (!areas.empty() && areas.size() != triangles) {
        throw ArgumentError("one area per triangle: " + std::to_string(areas.size()) + " for " + std::to_string(triangles));
    }
    // Has to pass before the winding step below, which uses the indices to read `vertices`.
    for (uint32_t i : indices) {
        if (i >= vertices.size()) throw ArgumentError("vertex index " + std::to_string(i) + " out of range");
    }
    for (uint8_t a : areas) {
        if (a > kMaxArea) throw ArgumentError("area " + std::to_string(a) + " is above " + std::to_string(kMaxArea));
    }
    // The negated comparisons refuse NaN too, which a plain `<= 0` would let through.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0) {
        throw ArgumentError("bake settings need positive cell sizes and agent height");
    }
    for (Vector3 v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            throw ArgumentError("vertices must be finite");
        }
    }
    // Comes after the checks, so malformed settings throw even when there are no triangles.
    if (triangles == 0) return {};

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (Vector3 v : vertices) {
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    // Recast takes walkable faces to be those whose winding faces up; meshes may be wound
    // either way, so each triangle is turned to face up first.
    std::vector<int> tris(indices.begin(), indices.end());
    // Swapping two corners reverses the winding. For a (0,0,0), b (1,0,0), c (0,0,1) `normalY` is
    // -1, so the order becomes a, c, b. Upright triangles give 0 and stay as they are. Undersides
    // are turned as well, so a ceiling counts as a surface like a floor.
    for (size_t t = 0; t < triangles; ++t) {
        Vector3 a = vertices[tris[t * 3]], b = vertices[tris[t * 3 + 1]], c = vertices[tris[t * 3 + 2]];
        Vector3 e0 = b - a, e1 = c - a;
        float normalY = e0.z * e1.x - e0.x * e1.z;  // y of Recast's cross(e0, e1)
        if (normalY < 0) std::swap(tris[t * 3 + 1], tris[t * 3 + 2]);
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so rounding
    // does not let the agent through where it would not fit: by default a radius of 0.5 over cells
    // of 0.15 is 3.33 and becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Square units become cells: 2 / (0.15 * 0.15) is 88.9, so 88 cells. Regions under ten times
    // that are merged into a neighbour where possible.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = cfg.minRegionArea * 10;
    // Detour takes at most six corners per polygon and would refuse the mesh with more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    int nv = static_cast<int>(vertices.size());
    int nt = static_cast<int>(triangles);
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Recast sizes its grid from the bounds; far-flung points would ask for more cells than
    // memory holds, or overflow the grid's int sizes.
    double columns = std::ceil((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs);
    double rows = std::ceil((cfg.bmax[2] - cfg.bmin[2]) / cfg.cs);
    // The product is taken in double so that it cannot wrap. The negated test also refuses NaN,
    // which an infinite span times a zero one gives.
    if (!(columns * rows <= kMaxBakeCells)) {
        throw ArgumentError("the mesh spans " + std::to_string(columns) + " x " + std::to_string(rows) +
                            " cells, more than a bake takes");
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // A mesh without extent on the ground (a point, a line) has nothing to walk on; Recast
    // would rasterise it into a grid of no cells.
    if (cfg.width < 1 || cfg.height < 1) return {};

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    Check(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch), "allocating");
    std::vector<unsigned char> triAreas(triangles, 0);
    // Marks the triangles that are flat enough; steeper ones keep 0 and stay unwalkable, whatever
    // area they were given.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, triAreas.data());
    // Recast's area 0 means "not walkable": areas are stored one up.
    for (size_t t = 0; t < triangles; ++t) {
        if (triAreas[t] != RC_NULL_AREA) triAreas[t] = static_cast<unsigned char>((areas.empty() ? 0 : areas[t]) + 1);
    }
    Check(rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), triAreas.data(), nt, *solid, cfg.walkableClimb), "rasterizing");
    // The order matters. This first filter can make a low step walkable again, and the next two
    // then remove spans beside a drop or with too little headroom, including ones it has just
    // restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    Check(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf), "compacting");
    // The later stages read only the compact form, so the larger grid is freed early.
    solid.reset();
    // Pulls the walkable area in by the agent's radius, so that its centre may follow the mesh's
    // edge without the body reaching into a wall.
    Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "eroding");
    // The regions are grown from this field, so it must be built first.
    Check(rcBuildDistanceField(&ctx, *chf), "building the distance field");
    Check(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "building regions");
    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    Check(contours && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours), "tracing contours");
    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    Check(mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh), "building polygons");
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    // Takes surface heights from the compact field, which therefore has to live until here.
    Check(detail && rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail), "adding detail");
    // Detour will not write a mesh without polygons, so this case must leave before the last
    // `Check`.
    if (mesh->npolys == 0) return {};

    // Area n is stored as polygon area n and flag bit n, which area masks filter on.
    for (int i = 0; i < mesh->npolys; ++i) {
        // Area 3 arrives as 4, goes back to 3 and gets flag 8. Without a flag no area mask would
        // let the polygon through.
        int area = mesh->areas[i] > 0 ? mesh->areas[i] - 1 : 0;
        mesh->areas[i] = static_cast<unsigned char>(area);
        mesh->flags[i] = static_cast<unsigned short>(1u << area);
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&params, &data, &size), "writing the mesh");
    // Detour allocated the buffer, so the bytes are copied out and the buffer goes back through
    // `dtFree`.
    std::vector<uint8_t> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

}  // namespace mavo
