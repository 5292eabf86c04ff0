#pragma once
// The path follower of every physics character: walks the owner along a navigation path or
// a point list by straight physics moves, waypoint after waypoint, and tracks the mesh area
// it stands in. A point list handed in is walked as it is, never copied and never written:
// the follower's own clearing and filling go to a list of its own.
#include <cstdint>
#include "character/base_move_control.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"

namespace mavo {

class NavMeshPath;
class SceneObject;

class MoveControl : public BaseMoveControl {
public:
    using PathList = List<Vector3>;

    /// For the scripts; the host never uses it.
    static inline uint32_t SyncCount = 0;

    /// The index of the navigation area bit under the owner.
    int currArea = 0;

    MoveControl();

    void Ready();
    bool isMoving() const { return moving_; }
    /// The last path point, or zero when the path is empty.
    Vector3 GetDestination() const;
    Ref<PathList> GetPathList() const { return path_; }
    int GetPastIndex() const { return pathIndex_; }
    /// "Test Path Line" under the registry's root, made on first use; for drawing paths.
    SceneObject* obj();

    void StartMoveByPath(const NavMeshPath& path);
    /// The list itself becomes the path.
    void StartMoveByPath(const Ref<PathList>& list);
    /// A joystick step along `moveDir`.
    void StartMoveByDirection(Vector3 moveDir);
    void Stop();
    void Update() override;

private:
    void UpdateMove();
    void NextPostion();
    void RefreshArea();
    /// The follower's own list, emptied, as the current path.
    PathList& OwnPath();

    Ref<PathList> ownPath_ = Make<PathList>();
    Ref<PathList> path_ = ownPath_;
    int pathIndex_ = 0;
    bool moving_ = false;
    int areaBit_ = -1;
    Handle<SceneObject> debugObject_;
};

}  // namespace mavo
