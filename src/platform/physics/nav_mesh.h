#pragma once
// The navigation mesh of the current map: nearest points with their area, straight rays
// over the mesh and paths as corner points. The mesh is baked ahead of time (see
// nav_mesh_bake.h) and loaded from its bytes; one mesh is active at a time.
//
// Areas are numbered 0 to 15; an area mask has bit n for area n, -1 for all.

#include <span>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AssetBundle;

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    /// The area of the point as a mask (bit n for area n); 0 when nothing was found.
    int mask = 0;
    bool hit = false;
    friend bool operator==(const NavMeshHit&, const NavMeshHit&) = default;
};

enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

/// A path's corners, from the start to the end. Scripts keep one and reuse it.
class NavMeshPath final : public Object {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    /// Copies as many corners as fit and returns how many; allocates nothing.
    int GetCornersNonAlloc(std::span<Vector3> results) const;
    void ClearCorners();

    // Filled by `NavMesh::CalculatePath`, reusing the list's room.
    void Set(std::span<const Vector3> corners, NavMeshPathStatus status);

private:
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

/// A baked mesh as it comes from a bundle (".navmesh").
class NavMeshData final : public Asset {
public:
    std::vector<uint8_t> bytes;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    /// Makes these bytes the active mesh; throws `ContentError` when they are no mesh.
    static void Load(std::span<const uint8_t> bytes);
    static void AddNavMeshData(const Ref<NavMeshData>& data);
    static void RemoveAllNavMeshData();
    static bool HasData();

    /// The mesh point nearest to `sourcePosition` within `maxDistance`, in the areas of the mask.
    /// Without one: false, and `hit` holds a zero position.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    /// Walks straight over the mesh from the source towards the target. True when an edge of
    /// the mesh (or of the allowed areas) blocks the way: `hit` is the blocking point. False
    /// when the target is reached: `hit` is the target on the mesh.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask);
    /// Both ends must lie on the mesh (within a short reach). True when a path reaches the
    /// target; a target that cannot be reached gives false and a partial path up to the
    /// point nearest to it.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);

    /// Registers the ".navmesh" asset reader.
    static void RegisterAssetReader();
    /// A scene built from a bundle brings its map's mesh: "<scene>.navmesh" beside the scene
    /// becomes the active mesh. A scene without one leaves the active mesh as it is (an
    /// additive part of a map has none).
    static void TakeFromScene(AssetBundle& bundle, const std::string& scenePath);
};

}  // namespace mavo
