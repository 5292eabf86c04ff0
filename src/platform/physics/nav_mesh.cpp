/*
 * Keeps one Detour mesh and its query object active and answers nearest-point, ray and path
 * questions against them. Baked bytes arrive through `Load`, directly or from a bundle asset, and
 * replace what was active before. A question checks that a mesh is there, builds a filter from the
 * area mask and snaps its points to polygons before it walks the mesh. The static functions share
 * this state without a lock, so loading and asking must not overlap.
 */
#include "platform/physics/nav_mesh.h"

#include "platform/content/asset_bundle.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <memory>

namespace mavo {

namespace {

// Room for the polygons and corners of one query, kept on the stack. Detour cuts a longer path to
// its first 256 polygons; the last one is then not the target's, so the path comes out as partial.
constexpr int kMaxPolys = 256;
// Bounds a path search. When the nodes run out, Detour gives the best path found so far instead of
// failing.
constexpr int kMaxNodes = 4096;
// How far off the mesh the ends of rays and paths may lie.
constexpr float kPointReach[3] = {0.2f, 1.0f, 0.2f};

// Detour makes its objects with its own allocator, so plain `delete` must not be used on them.
struct FreeMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// The query holds a bare pointer to the mesh. It is declared after the mesh so that it is
// destroyed first. `source` is null when the mesh was loaded from bare bytes.
struct ActiveMesh {
    std::unique_ptr<dtNavMesh, FreeMesh> mesh;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    Ref<NavMeshData> source;
};

ActiveMesh& Active() {
    static ActiveMesh active;
    return active;
}

// The bake gives a polygon of area n the flag bit n, so the low 16 bits of the mask serve directly
// as include flags. Mask 5 lets areas 0 and 2 through, -1 all sixteen, and 0 none.
dtQueryFilter Filter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// Shows a vector to Detour as three floats, which needs x, y and z to lie next to each other in
// that order.
float* F(Vector3& v) {
    return &v.x;
}

// Detour trusts the counts in a tile's header; a tile whose counts need more bytes than it
// has is refused before Detour reads it.
bool Plausible(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Detour pads each section of a tile to four bytes, so 5 bytes take up 8.
    auto align = [](size_t n) { return (n + 3) & ~size_t{3}; };
    // A negative count becomes 2^40, which makes the needed size larger than any real file and
    // gets the tile refused.
    auto count = [](int n) { return n < 0 ? size_t{1} << 40 : static_cast<size_t>(n); };
    size_t need = align(sizeof(dtMeshHeader)) + align(sizeof(float) * 3 * count(h.vertCount)) +
                  align(sizeof(dtPoly) * count(h.polyCount)) + align(sizeof(dtLink) * count(h.maxLinkCount)) +
                  align(sizeof(dtPolyDetail) * count(h.detailMeshCount)) +
                  align(sizeof(float) * 3 * count(h.detailVertCount)) + align(4 * count(h.detailTriCount)) +
                  align(sizeof(dtBVNode) * count(h.bvNodeCount)) +
                  align(sizeof(dtOffMeshConnection) * count(h.offMeshConCount));
    // Spare bytes at the end are accepted; only too few are refused.
    return need <= bytes.size();
}

// Area 3 gives 8. A reference that Detour does not know, 0 included, gives an empty mask.
int AreaMaskOf(dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(Active().mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return 1 << poly->getArea();
}

// The polygon under (or nearest to) a point within `reach`, and the point on it.
dtPolyRef Nearest(Vector3 point, const float* reach, const dtQueryFilter& filter, Vector3& onMesh) {
    dtPolyRef ref = 0;
    // A failure and an empty search both come back as 0, so callers must test the reference before
    // they use `onMesh`.
    if (dtStatusFailed(Active().query->findNearestPoly(F(point), reach, &filter, &ref, F(onMesh)))) return 0;
    return ref;
}

}  // namespace

// The list is cut to the room given: five corners into a span of three copies the first three and
// returns 3. Unused places in `results` keep their old values.
int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
    size_t n = std::min(results.size(), corners_.size());
    std::copy_n(corners_.begin(), n, results.begin());
    return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

void NavMeshPath::Set(std::span<const Vector3> corners, NavMeshPathStatus status) {
    corners_.assign(corners.begin(), corners.end());
    status_ = status;
}

// The old mesh goes first, so a load that throws leaves no mesh active.
void NavMesh::Load(std::span<const uint8_t> bytes) {
    RemoveAllNavMeshData();
    if (bytes.empty()) return;  // a map with nothing walkable
    if (!Plausible(bytes))
        throw ContentError("not a navigation mesh (" + std::to_string(bytes.size()) + " bytes)");
    // Detour keeps the bytes and frees them with the mesh, so they go into its own memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!data) throw ContentError("out of memory for the navigation mesh");
    std::memcpy(data, bytes.data(), bytes.size());
    std::unique_ptr<dtNavMesh, FreeMesh> mesh(dtAllocNavMesh());
    // With this flag the mesh owns `data` once `init` succeeds. After a failed `init` the buffer
    // is still ours and is freed below.
    dtStatus status = mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA);
    if (dtStatusFailed(status)) {
        dtFree(data);
        throw ContentError("not a navigation mesh (" + std::to_string(bytes.size()) + " bytes)");
    }
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), kMaxNodes)))
        throw ContentError("navigation mesh query could not start");
    // Both are stored only when both are ready, because `HasData` looks at the query alone and the
    // other functions then use the mesh too.
    Active().mesh = std::move(mesh);
    Active().query = std::move(query);
}

void NavMesh::AddNavMeshData(const Ref<NavMeshData>& data) {
    if (!data) throw ArgumentError("no navigation mesh data");
    Load(data->bytes);
    // Set after `Load`, which clears the source along with the old mesh.
    Active().source = data;
}

void NavMesh::RemoveAllNavMeshData() {
    // The query goes before the mesh it points into.
    Active().query.reset();
    Active().mesh.reset();
    Active().source.Reset();
}

bool NavMesh::HasData() {
    return Active().query != nullptr;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.distance = FLT_MAX;
    // The negated comparison turns away NaN as well as zero and negative distances.
    if (!HasData() || !(maxDistance > 0)) return false;
    dtQueryFilter filter = Filter(areaMask);
    float reach[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 onMesh;
    dtPolyRef ref = Nearest(source, reach, filter, onMesh);
    if (!ref) return false;
    float distance = Vector3::Distance(source, onMesh);
    // The search area is a box, whose corners lie farther out than `maxDistance`. With a limit of
    // 1, a point 0.9 away in both x and z is inside the box but 1.27 away, so it is refused here.
    if (distance > maxDistance) return false;
    hit.position = onMesh;
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.mask = AreaMaskOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    // Without a mesh the ray counts as blocked at its source, as it does when the source is off
    // the mesh.
    if (!HasData()) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    dtQueryFilter filter = Filter(areaMask);
    Vector3 start;
    dtPolyRef startRef = Nearest(source, kPointReach, filter, start);
    if (!startRef) {
        // Off the mesh: blocked where it stands.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    float t = 0;
    Vector3 normal;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    Active().query->raycast(startRef, F(start), F(target), &filter, &t, F(normal), polys, &count, kMaxPolys);
    dtPolyRef last = count > 0 ? polys[count - 1] : startRef;
    // Detour sets `t` to FLT_MAX when the ray reaches the target, otherwise to the fraction where
    // an edge stopped it. From x 0 to x 10, a `t` of 0.4 puts the hit at x 4.
    bool blocked = t <= 1.0f;
    Vector3 point = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
    // The ray runs in the plane; the point takes the mesh's height where it ends.
    float height = point.y;
    // If the polygon has no height at this point, the height on the straight line stays.
    if (dtStatusSucceed(Active().query->getPolyHeight(last, F(point), &height))) point.y = height;
    hit.position = point;
    hit.normal = blocked ? normal : Vector3();
    // Measured from the snapped start, not from `source`.
    hit.distance = Vector3::Distance(start, point);
    hit.mask = AreaMaskOf(last);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    // Reset first, so each early return leaves an empty, invalid path and no corners from an
    // earlier call.
    path.Set({}, NavMeshPathStatus::PathInvalid);
    if (!HasData()) return false;
    dtQueryFilter filter = Filter(areaMask);
    Vector3 start, end;
    dtPolyRef startRef = Nearest(source, kPointReach, filter, start);
    dtPolyRef endRef = Nearest(target, kPointReach, filter, end);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    dtStatus status =
        Active().query->findPath(startRef, endRef, F(start), F(end), &filter, polys, &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // An unreachable target is no failure to Detour: the polygons then lead to the one nearest to
    // it, and only the last reference tells the difference.
    bool complete = polys[count - 1] == endRef;
    if (!complete) {
        // Go as near to the target as the reachable polygons allow.
        bool over = false;
        // `end` is overwritten with the nearest point on the last polygon, so the corners below
        // stop there.
        Active().query->closestPointOnPoly(polys[count - 1], F(end), F(end), &over);
    }
    Vector3 corners[kMaxPolys];
    unsigned char flags[kMaxPolys];
    dtPolyRef refs[kMaxPolys];
    int cornerCount = 0;
    status = Active().query->findStraightPath(F(start), F(end), polys, count, F(corners[0]), flags, refs,
                                              &cornerCount, kMaxPolys);
    if (dtStatusFailed(status) || cornerCount == 0) return false;
    path.Set(std::span<const Vector3>(corners, static_cast<size_t>(cornerCount)),
             complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial);
    // A partial path returns false although its corners are filled in; the path's status tells it
    // from no path at all.
    return complete;
}

void NavMesh::TakeFromScene(AssetBundle& bundle, const std::string& scenePath) {
    // Expects a path that ends in ".scene": "maps/a.scene" becomes "maps/a.navmesh".
    const std::string mesh =
        scenePath.substr(0, scenePath.size() - std::string(".scene").size()) + ".navmesh";
    if (!bundle.Contains(mesh)) return;
    if (auto data = bundle.LoadAsset<NavMeshData>(mesh)) AddNavMeshData(data);
}

void NavMesh::RegisterAssetReader() {
    // An empty file is accepted and gives data without bytes; making that active leaves the map
    // with no mesh.
    AssetReaders::Register(".navmesh",
                           [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
                               auto data = Make<NavMeshData>();
                               data->bytes.assign(bytes.begin(), bytes.end());
                               // Reject a broken file when it is read, naming it, rather than when a map
                               // starts.
                               if (!bytes.empty() && !Plausible(bytes))
                                   throw ContentError(context.CurrentPath() + ": not a navigation mesh");
                               return data;
                           });
}

}  // namespace mavo
