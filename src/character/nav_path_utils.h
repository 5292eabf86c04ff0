#pragma once
// The one toolbox over the current map's navigation mesh: nearest points, straight rays,
// path search with a retry from sampled end points, path length, areas, corner copies that
// allocate nothing, jump targets, random points, the guide-arrow path and debug lines.
#include <vector>
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class NavMeshPath;
class SceneObject;

class NavPathUtils {
public:
    using PointList = List<Vector3>;

    /// The joystick step's mesh ray mask; -1 is every area.
    static inline int areaMask = -1;
    /// Shared scratch path of `FindPath` (without a path of its own) and `FindPathDis`.
    static Ref<NavMeshPath>& helpsNavMeshPath();
    /// 100 corners' room.
    static Ref<PointList>& bufferV();
    static inline float searchDistanceTask = 200;

    static bool SampleNavPosition(Vector3 postion, Vector3& resultPosition, int areaMask = -1,
                                  float searchMaxDistance = 20);
    static Vector3 SampleNavRaycast(Vector3 sourcePosition, Vector3 targetPosition, int areaMask = -1);
    static bool SampleNavRaycastFix(Vector3 sourcePosition, Vector3& targetPosition, int areaMask = -1);
    static Vector3 GetJumpPosition(Vector3 startPos, Vector3 desPos, float maxDis);
    static Vector3 GetRandomPos(Vector3 center, float radius);
    static int GetArea(Vector3 center);
    static int GetMaskAreaFrom2P(int area2P);
    static int CopyToPathBuffer(const NavMeshPath& path, PointList& list, int startIndex = 0, int endIndex = -1);
    static bool FindPath(Vector3 startPostion, Vector3 endPostion, NavMeshPath* path = nullptr, int areaMask = -1,
                         float searchMaxDistance = 10);
    static float FindPathDis(Vector3 startPostion, Vector3 endPostion);
    static Ref<PointList> CalPathByTwoPoint(Vector3 startPostion, Vector3 endPostion);
    static void ClearArrowShowPathList();
    static void DrawNavMeshPath(const std::vector<Vector3>& points, SceneObject& renderObj);
    static void DrawNavMeshPath(const PointList& list, SceneObject& renderObj);
    static void DrawNavMeshPath(const NavMeshPath& path, SceneObject& renderObj);

private:
    static void DrawLine(const std::vector<Vector3>& points, SceneObject& renderObj, float width);
    static Ref<PointList>& arrowPathList();
    static Ref<NavMeshPath>& arrowPath();
};

}  // namespace mavo
