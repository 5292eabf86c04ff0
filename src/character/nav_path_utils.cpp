/*
 * Answers navigation queries over NavMesh and adds fallbacks where a point lies off the mesh:
 * FindPath tries the raw points first and samples only after a failure, while FindPathDis samples
 * first. The scratch path, the corner buffer and the arrow path are function-local statics shared
 * by their users, so a result left in one lasts only until the next call that fills it.
 * CopyToPathBuffer turns a path's corners into a point list, and the draw functions pass points to
 * a line renderer.
 */
#include "character/nav_path_utils.h"

#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/material.h"
#include "platform/graphics/shader.h"
#include "platform/physics/nav_mesh.h"
#include "platform/runtime/log.h"
#include "platform/runtime/value.h"

namespace mavo {

namespace {

constexpr int kBufferSize = 100;
constexpr float kSampleReach = 20;

std::string VectorText(Vector3 v) {
    return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + ")";
}

float HorizontalDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

Ref<NavMeshPath>& NavPathUtils::helpsNavMeshPath() {
    static Ref<NavMeshPath> path = Make<NavMeshPath>();
    return path;
}

Ref<NavPathUtils::PointList>& NavPathUtils::bufferV() {
    static Ref<PointList> buffer = Make<PointList>(std::vector<Vector3>(kBufferSize));
    return buffer;
}

Ref<NavPathUtils::PointList>& NavPathUtils::arrowPathList() {
    static Ref<PointList> list = Make<PointList>();
    return list;
}

Ref<NavMeshPath>& NavPathUtils::arrowPath() {
    static Ref<NavMeshPath> path = Make<NavMeshPath>();
    return path;
}

// A miss overwrites the result with zero. Zero is also a possible position, so callers must go by
// the return value.
bool NavPathUtils::SampleNavPosition(Vector3 postion, Vector3& resultPosition, int mask, float searchMaxDistance) {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(postion, hit, searchMaxDistance, mask)) {
        resultPosition = hit.position;
        return true;
    }
    resultPosition = Vector3::zero();
    return false;
}

Vector3 NavPathUtils::SampleNavRaycast(Vector3 sourcePosition, Vector3 targetPosition, int) {
    Vector3 sampled;
    // With no mesh within 20 units the ray still starts, from the raw source position.
    if (SampleNavPosition(sourcePosition, sampled, NavMesh::AllAreas, kSampleReach)) sourcePosition = sampled;
    NavMeshHit hit;
    // A true answer means the straight way is blocked, so the hit is where it ends. A clear way
    // returns the target as given, not sampled onto the mesh.
    if (NavMesh::Raycast(sourcePosition, targetPosition, hit, NavMesh::AllAreas)) return hit.position;
    return targetPosition;
}

// Stricter than SampleNavRaycast: a source with no mesh nearby fails and leaves the target
// untouched. True means only that the source was found; the target changes only when the way is
// blocked.
bool NavPathUtils::SampleNavRaycastFix(Vector3 sourcePosition, Vector3& targetPosition, int) {
    Vector3 source;
    if (!SampleNavPosition(sourcePosition, source, NavMesh::AllAreas, kSampleReach)) return false;
    NavMeshHit hit;
    // The ray runs at the source's height. An unblocked target keeps its own y.
    if (NavMesh::Raycast(source, Vector3(targetPosition.x, source.y, targetPosition.z), hit, NavMesh::AllAreas)) {
        targetPosition = hit.position;
    }
    return true;
}

Vector3 NavPathUtils::GetJumpPosition(Vector3 startPos, Vector3 desPos, float maxDis) {
    // The test is horizontal but the shortening follows the full slope, so the horizontal reach
    // can come out below maxDis. With maxDis 5 and an offset of (6, 8, 0), 6 is too far and the
    // result is (3, 4, 0).
    if (HorizontalDistance(startPos, desPos) > maxDis) desPos = startPos + (desPos - startPos).Normalized() * maxDis;
    Vector3 sampled;
    if (!SampleNavPosition(desPos, sampled, NavMesh::AllAreas, kSampleReach)) return startPos;
    // Sampling can push the point out of range again, so the distance is checked a second time; if
    // it fails, a mesh ray toward the unsampled point decides.
    if (HorizontalDistance(startPos, sampled) <= maxDis) return sampled;
    return SampleNavRaycast(startPos, desPos);
}

Vector3 NavPathUtils::GetRandomPos(Vector3 center, float radius) {
    // A uniform point inside the unit circle: the square root keeps the density even.
    const float angle = Random::Range(0.0f, 2 * Mathf::PI);
    const float r = std::sqrt(Random::value());
    return center + Vector3(std::cos(angle) * r * radius, 0, std::sin(angle) * r * radius);
}

int NavPathUtils::GetArea(Vector3 center) {
    NavMeshHit hit;
    // Zero stands for no mesh within 1 unit.
    return NavMesh::SamplePosition(center, hit, 1, NavMesh::AllAreas) ? hit.mask : 0;
}

// Turns a single area bit into its index by counting shifts: 8 goes 4, 2, 1 and gives 3. Both 0
// and 1 give 0, so test for "no area" before the conversion.
int NavPathUtils::GetMaskAreaFrom2P(int area2P) {
    int index = 0;
    while (area2P > 1) {
        area2P >>= 1;
        ++index;
    }
    return index;
}

// Both indices are inclusive, and the return value is the end position, not the number of points
// added. With 5 corners, start 1 and end 3, corners 1, 2 and 3 are added and 4 is returned. The
// default end of -1 makes endIndex + 1 zero, which selects all the corners read.
int NavPathUtils::CopyToPathBuffer(const NavMeshPath& path, PointList& list, int startIndex, int endIndex) {
    list.Clear();
    std::vector<Vector3>& buffer = bufferV()->items;
    // bufferV hands out the list by reference, so its size is brought back to 100 slots before the
    // corners are written.
    buffer.resize(kBufferSize);
    const int n = path.GetCornersNonAlloc(buffer);
    const int end = (endIndex + 1 > 0 && endIndex + 1 < n) ? endIndex + 1 : n;
    for (int i = std::max(startIndex, 0); i < end; ++i) list.Add(buffer[static_cast<size_t>(i)]);
    return end;
}

bool NavPathUtils::FindPath(Vector3 startPostion, Vector3 endPostion, NavMeshPath* path, int mask,
                            float searchMaxDistance) {
    // Without a path of the caller's own, the result must be read before the next FindPath or
    // FindPathDis reuses the scratch path.
    NavMeshPath& target = path ? *path : *helpsNavMeshPath();
    if (NavMesh::CalculatePath(startPostion, endPostion, mask, target)) return true;
    Log::Info("first search error");
    Vector3 start;
    if (!SampleNavPosition(startPostion, start, mask, searchMaxDistance)) {
        Log::Warning("NavSearch error Start Postion: " + VectorText(startPostion));
        return false;
    }
    Vector3 end;
    if (!SampleNavPosition(endPostion, end, mask, searchMaxDistance)) {
        Log::Warning("NavSearch error End Postion: " + VectorText(endPostion));
        return false;
    }
    if (NavMesh::CalculatePath(start, end, mask, target)) return true;
    Log::Warning("NavSearch no path !!!");
    return false;
}

float NavPathUtils::FindPathDis(Vector3 startPostion, Vector3 endPostion) {
    Vector3 start;
    Vector3 end;
    // Two failures have different answers: 0 when an end point finds no mesh, -1 when no path
    // joins them. Two equal points also give 0.
    if (!SampleNavPosition(startPostion, start, NavMesh::AllAreas, searchDistanceTask) ||
        !SampleNavPosition(endPostion, end, NavMesh::AllAreas, searchDistanceTask)) {
        return 0;
    }
    NavMeshPath& path = *helpsNavMeshPath();
    if (!NavMesh::CalculatePath(start, end, NavMesh::AllAreas, path)) return -1;
    float length = 0;
    const auto& corners = path.corners();
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

Ref<NavPathUtils::PointList> NavPathUtils::CalPathByTwoPoint(Vector3 startPostion, Vector3 endPostion) {
    PointList& list = *arrowPathList();
    list.Clear();
    NavMeshPath& path = *arrowPath();
    if (NavMesh::CalculatePath(startPostion, endPostion, NavMesh::AllAreas, path)) {
        for (Vector3 corner : path.corners()) list.Add(corner);
    }
    // The shared list itself is returned, empty when no path was found. The next call refills it
    // in the caller's hands.
    return arrowPathList();
}

void NavPathUtils::ClearArrowShowPathList() {
    arrowPathList()->Clear();
    arrowPath()->ClearCorners();
}

void NavPathUtils::DrawNavMeshPath(const std::vector<Vector3>& points, SceneObject& renderObj) {
    DrawLine(points, renderObj, 0.1f);
}

void NavPathUtils::DrawNavMeshPath(const PointList& list, SceneObject& renderObj) {
    DrawLine(list.items, renderObj, 0.1f);
}

void NavPathUtils::DrawNavMeshPath(const NavMeshPath& path, SceneObject& renderObj) {
    DrawLine(path.corners(), renderObj, 1);
}

void NavPathUtils::DrawLine(const std::vector<Vector3>& points, SceneObject& renderObj, float width) {
    auto* line = renderObj.GetComponent<LineRenderer>();
    // Width, colour and material are set only when the renderer is added. An object first drawn at
    // 0.1 keeps that width even if a later call passes 1.
    if (!line) {
        line = &renderObj.AddComponent<LineRenderer>();
        line->startWidth = width;
        line->endWidth = width;
        line->startColor = Color(1, 0, 0, 1);
        line->endColor = Color(1, 0, 0, 1);
        line->SetSharedMaterial(Material::Create(Shader::Find("Sprites/Default")).Get());
    }
    line->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        line->SetPosition(static_cast<int>(i), points[i] + Vector3(0, 0.1f, 0));
    }
}

}  // namespace mavo
