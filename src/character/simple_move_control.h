#pragma once
// The path follower's twin for a plain object: no area tracking, a copy of the path for
// display and a left-over path. Nothing in the host creates one; scripts may.
#include "character/base_move_control.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"

namespace mavo {

class NavMeshPath;

class SimpleMoveControl : public BaseMoveControl {
public:
    using PathList = List<Vector3>;


    bool isMoving() const { return moving_; }
    Vector3 GetDestination() const;
    /// The copy of the path kept for display.
    Ref<PathList> GetPathList() const { return displayPath_; }
    int GetPastIndex() const { return pathIndex_; }
    /// Moves the left-over path into the path and empties it.
    void CopyFromLeftPath();
    Ref<PathList> leftPath() const { return leftPath_; }

    void StartMoveByPath(const NavMeshPath& path);
    void StartMoveByPath(const Ref<PathList>& list);
    void Stop();
    void Update() override;

private:
    void UpdateMove();
    void NextPostion();
    void StartWalking();

    Ref<PathList> ownPath_ = Make<PathList>();
    Ref<PathList> path_ = ownPath_;
    Ref<PathList> displayPath_ = Make<PathList>();
    Ref<PathList> leftPath_ = Make<PathList>();
    int pathIndex_ = 0;
    bool moving_ = false;
};

}  // namespace mavo
