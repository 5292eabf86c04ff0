#pragma once
// Baking a navigation mesh from triangles, for the packer: walkable surfaces for an agent
// of the given size, returned as the bytes that `NavMesh::Load` reads.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/maths.h"

namespace mavo {

struct NavMeshBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step the agent walks up.
    float agentClimb = 0.4f;
    /// Degrees; steeper surfaces are not walkable.
    float agentSlope = 45;
    /// Voxel size across and up; smaller is finer and slower.
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    /// Islands smaller than this many square units are dropped.
    float minRegionArea = 2;
};

/// `indices` holds three per triangle; `areas`, when given, one area (0 to 15) per triangle,
/// else every triangle is area 0. Throws `ArgumentError` for malformed input. Returns no
/// bytes when nothing is walkable.
std::vector<uint8_t> BakeNavMesh(std::span<const Vector3> vertices, std::span<const uint32_t> indices,
                                 const NavMeshBakeSettings& settings = {}, std::span<const uint8_t> areas = {});

}  // namespace mavo
