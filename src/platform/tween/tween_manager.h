#pragma once
// `TweenManager`: the tweening library's engine. It keeps the live top-level tweens,
// advances them once a frame in the frame loop's animation phase on a clock of its own
// (game or real time times the library's `timeScale`), and makes tweens.
//
// Made tweens play from the next advance on and are killed when complete unless told
// otherwise. The transform shortcuts aim at the transform, so they die with it.

#include <functional>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/tween/path.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweener.h"

namespace mavo {

class Transform;

enum class RotateMode : int32_t {
    Fast = 0,           // the short way round to the end orientation
    FastBeyond360 = 1,  // through the Euler angles as given, full turns included
};

class TweenManager {
public:
    static TweenManager& Instance();

    /// The library's own time scale; 0 freezes every tween of the library.
    static float timeScale() { return Instance().timeScale_; }
    static void SetTimeScale(float value);
    /// The ease new tweeners get (quadratic ease-out unless changed).
    static Ease defaultEase() { return Instance().defaultEase_; }
    static void SetDefaultEase(Ease ease) { Instance().defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }

    /// Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    /// Kills the tweens made for `target`; returns how many.
    static int Kill(Object* target, bool complete = false);
    static int PauseAll();
    static int PlayAll();
    /// Live top-level tweens (sequences count once).
    static int TotalPlayingTweens();

    // Value tweens through a getter and a setter.
    static Ref<Tweener> To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Ref<Tweener> To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                           float duration);
    static Ref<Tweener> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                           float duration);
    static Ref<Tweener> To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                           float duration);
    /// A colour through a getter and a setter.
    static Ref<Tweener> ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                float duration);
    /// The alpha of a colour, keeping its red, green and blue.
    static Ref<Tweener> ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float end,
                                float duration);
    static Ref<Sequence> CreateSequence();

    // Transform shortcuts.
    static Ref<Tweener> Move(Transform& transform, Vector3 end, float duration);
    static Ref<Tweener> MoveX(Transform& transform, float end, float duration);
    static Ref<Tweener> MoveY(Transform& transform, float end, float duration);
    static Ref<Tweener> MoveZ(Transform& transform, float end, float duration);
    static Ref<Tweener> LocalMove(Transform& transform, Vector3 end, float duration);
    static Ref<Tweener> LocalMoveX(Transform& transform, float end, float duration);
    static Ref<Tweener> LocalMoveY(Transform& transform, float end, float duration);
    static Ref<Tweener> LocalMoveZ(Transform& transform, float end, float duration);
    static Ref<Tweener> Scale(Transform& transform, Vector3 end, float duration);
    static Ref<Tweener> ScaleUniform(Transform& transform, float end, float duration);
    static Ref<Tweener> Rotate(Transform& transform, Vector3 endEuler, float duration,
                               RotateMode mode = RotateMode::Fast);
    static Ref<Tweener> LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                                    RotateMode mode = RotateMode::Fast);
    /// Along way points from where the transform stands (world or local position).
    static Ref<Tweener> Path(Transform& transform, std::vector<Vector3> points, float duration,
                             PathType type = PathType::Linear, int resolution = 10);
    static Ref<Tweener> LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                                  PathType type = PathType::Linear, int resolution = 10);

    /// Takes a made tween into the live list; the factories call it.
    static void Add(const Ref<Tween>& tween);
    /// One advance of every live tween; the animation phase calls it once a frame.
    void Update();

private:
    TweenManager();

    std::vector<Ref<Tween>> tweens_;
    float timeScale_ = 1;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace mavo
