// Transform shortcuts of the tween manager. Each tween aims at its transform, so it checks
// the transform is alive before every read or write and dies quietly once it is not.

#include "platform/engine/transform.h"
#include "platform/tween/tween_manager.h"

namespace mavo {

namespace {

using Vector3Get = Vector3 (Transform::*)() const;
using Vector3Set = void (Transform::*)(Vector3);

// Builds the tween behind the move and scale shortcuts. `get` is called once, when the tween first
// starts, and `set` each time a position is shown. When `endFromStart` is given, its result
// replaces `end` at that first start.
Ref<Tweener> Vector3Tween(Transform& transform, Vector3Get get, Vector3Set set, Vector3 end, float duration,
                          std::function<Vector3(Vector3)> endFromStart = nullptr) {
    Transform* t = &transform;
    auto tween = Make<ValueTweener<Vector3>>([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); },
                                             end, duration, std::move(endFromStart));
    // The lambdas hold a bare pointer that keeps nothing alive. The target handle is what lets
    // Advance() and Render() see that the transform is gone before either lambda runs, and what
    // TweenManager::Kill(target) matches on.
    tween->SetTarget(t);
    TweenManager::Add(tween);
    return tween;
}

// Moves one component. The `{}` end is a placeholder that Begin() overwrites: from a start of (1,
// 2, 3), axis 0 and end 5 give the end (5, 2, 3). The setter still writes the whole vector, so the
// other two components are held at the values read at the start.
Ref<Tweener> AxisTween(Transform& transform, Vector3Get get, Vector3Set set, int axis, float end, float duration) {
    return Vector3Tween(transform, get, set, {}, duration, [axis, end](Vector3 start) {
        start[axis] = end;
        return start;
    });
}

Ref<Tweener> RotationTween(Transform& transform, bool local, Vector3 endEuler, float duration, RotateMode mode) {
    Transform* t = &transform;
    Ref<Tweener> tween;
    // Blending each angle separately keeps full turns: from a y angle of 90 to an end of 720,
    // eased progress 0.5 gives 405, and the whole tween turns by 630 degrees.
    if (mode == RotateMode::FastBeyond360) {
        // Through the Euler angles themselves, from the current ones read back in [0, 360).
        tween = Make<ValueTweener<Vector3>>(
            [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); },
            [t, local](Vector3 e) { local ? t->SetLocalEulerAngles(e) : t->SetEulerAngles(e); }, endEuler, duration);
    } else {
        // A quaternion holds an orientation, not a number of turns, so an end of 720 degrees here
        // means the same as 0.
        tween = Make<RotationTweener>([t, local] { return local ? t->localRotation() : t->rotation(); },
                                      [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); },
                                      Quaternion::Euler(endEuler), duration);
    }
    tween->SetTarget(t);
    TweenManager::Add(tween);
    return tween;
}

/// Walks a path that begins where the transform stands when the tween starts.
class PathTweener final : public Tweener {
public:
    PathTweener(Transform& transform, bool local, std::vector<Vector3> points, float duration, PathType type,
                int resolution)
        : Tweener(duration), transform_(&transform), local_(local), points_(std::move(points)), type_(type),
          resolution_(resolution) {}

protected:
    // The path is built here rather than in the constructor so that it starts from where the
    // transform stands once any delay is over. Two way points give a path of three points. Begin()
    // runs once, so Restart() walks the same path again.
    void Begin() override {
        std::vector<Vector3> all;
        all.reserve(points_.size() + 1);
        all.push_back(Position());
        all.insert(all.end(), points_.begin(), points_.end());
        path_ = std::make_unique<TweenPath>(std::move(all), type_, resolution_);
    }
    void Apply(float eased, int run) override {
        Vector3 p = path_->PointAt(eased);
        // Each incremental run is shifted by the path's whole span: a path from x = 0 to x = 4 is
        // moved by 8 in run 2, counting from 0. The check guards back() and front(), which are
        // undefined on an empty vector.
        if (loopType() == LoopType::Incremental && !path_->Points().empty()) {
            p += (path_->Points().back() - path_->Points().front()) * static_cast<float>(run);
        }
        local_ ? transform_->SetLocalPosition(p) : transform_->SetPosition(p);
    }

private:
    Vector3 Position() const { return local_ ? transform_->localPosition() : transform_->position(); }

    Transform* transform_;  // checked through the tween's target before every use
    bool local_;
    // The way points alone, without the starting position.
    std::vector<Vector3> points_;
    PathType type_;
    int resolution_;
    // Null until Begin(), which Render() calls before the first Apply().
    std::unique_ptr<TweenPath> path_;
};

Ref<Tweener> PathTween(Transform& transform, bool local, std::vector<Vector3> points, float duration, PathType type,
                       int resolution) {
    Ref<Tweener> tween = Make<PathTweener>(transform, local, std::move(points), duration, type, resolution);
    tween->SetTarget(&transform);
    TweenManager::Add(tween);
    return tween;
}

}  // namespace

Ref<Tweener> TweenManager::Move(Transform& t, Vector3 end, float duration) {
    return Vector3Tween(t, &Transform::position, &Transform::SetPosition, end, duration);
}
Ref<Tweener> TweenManager::MoveX(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 0, end, duration);
}
Ref<Tweener> TweenManager::MoveY(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 1, end, duration);
}
Ref<Tweener> TweenManager::MoveZ(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::position, &Transform::SetPosition, 2, end, duration);
}
Ref<Tweener> TweenManager::LocalMove(Transform& t, Vector3 end, float duration) {
    return Vector3Tween(t, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}
Ref<Tweener> TweenManager::LocalMoveX(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, duration);
}
Ref<Tweener> TweenManager::LocalMoveY(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, duration);
}
Ref<Tweener> TweenManager::LocalMoveZ(Transform& t, float end, float duration) {
    return AxisTween(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, duration);
}
Ref<Tweener> TweenManager::Scale(Transform& t, Vector3 end, float duration) {
    return Vector3Tween(t, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
// Each axis blends from its own start to the shared end, so an uneven scale evens out along the
// way.
Ref<Tweener> TweenManager::ScaleUniform(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}
Ref<Tweener> TweenManager::Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return RotationTween(t, false, endEuler, duration, mode);
}
Ref<Tweener> TweenManager::LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return RotationTween(t, true, endEuler, duration, mode);
}
Ref<Tweener> TweenManager::Path(Transform& t, std::vector<Vector3> points, float duration, PathType type,
                                int resolution) {
    return PathTween(t, false, std::move(points), duration, type, resolution);
}
// The points are local positions, matching the localPosition() that Begin() puts in front of them.
Ref<Tweener> TweenManager::LocalPath(Transform& t, std::vector<Vector3> points, float duration, PathType type,
                                     int resolution) {
    return PathTween(t, true, std::move(points), duration, type, resolution);
}

}  // namespace mavo
