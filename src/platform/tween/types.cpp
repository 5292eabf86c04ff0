// The tweening library as the scripts see it, in the module `Tweening`.

#include "platform/tween/tween_types.h"
#include "platform/engine/transform.h"
#include "platform/script/types.h"
#include "platform/tween/tween_manager.h"

namespace mavo {

namespace {
// Scripts hand in functions; the tweens keep them as callbacks.
template <class T>
Ref<Tweener> ToThrough(Callback<T()> getter, Callback<void(T)> setter, T end, float duration) {
    // Naming the exact std::function types selects the To() overload for `T`. The lambdas copy the
    // callbacks, since the tween calls them after this function has returned.
    return TweenManager::To(std::function<T()>([getter] { return getter(); }),
                            std::function<void(T)>([setter](T v) { setter(v); }), end, duration);
}
}  // namespace

// Describes the library's enums, classes and statics to the script types through pointers to the
// C++ members. Such pointers do not carry C++ default arguments, so the `Value` lists repeat them
// by hand; a default changed in tween.h or tween_manager.h has to be changed here too.
void RegisterTweenTypes(Types& types) {
    // Each string is the name scripts use and each value the C++ enumerator, so renaming a string
    // breaks scripts while the C++ code still compiles.
    types.Enum<Ease>("Tweening.Ease",
                     {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},         {"InSine", Ease::InSine},
                      {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                      {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
                      {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                      {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
                      {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                      {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
                      {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                      {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                      {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},
                      {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
                      {"InOutBounce", Ease::InOutBounce}});
    // SetLoops gives its kind a default of Value(0) below, which means Restart only as long as
    // that enumerator is 0.
    types.Enum<LoopType>("Tweening.LoopType",
                         {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    types.Enum<PathType>("Tweening.PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
    // Rotate and LocalRotate rely on Fast being 0 in the same way.
    types.Enum<RotateMode>("Tweening.RotateMode",
                           {{"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360}});

    // Advance(), Render() and Die() are public in C++ but are not offered to scripts. The
    // callbacks appear twice: OnStart sets the member and returns the tween for chaining, while
    // the field onStart reaches the same member directly, so the last one set is the one that
    // runs. `target` has a getter alone; SetTarget is the way to change it, because it also
    // updates the flag that TargetLost() reads.
    types.Class<Tween>("Tweening.Tween")
        .Method("SetEase", &Tween::SetEase)
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetLoops", &Tween::SetLoops, {Value(0)})
        .Method("SetUpdate", &Tween::SetUpdate)
        .Method("SetAutoKill", &Tween::SetAutoKill)
        .Method("SetTarget", &Tween::SetTarget)
        .Method("OnStart", &Tween::OnStart)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("OnKill", &Tween::OnKill)
        .Method("Play", &Tween::Play)
        .Method("Pause", &Tween::Pause)
        .Method("Restart", &Tween::Restart, {Value(true)})
        .Method("Kill", &Tween::Kill, {Value(false)})
        .Method("Complete", &Tween::Complete)
        .Method("Goto", &Tween::Goto, {Value(false)})
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("IsActive", &Tween::IsActive)
        .Method("IsComplete", &Tween::IsComplete)
        .Method("Duration", &Tween::Duration, {Value(true)})
        .Method("Elapsed", &Tween::Elapsed, {Value(true)})
        .Method("CompletedLoops", &Tween::CompletedLoops)
        .Property("target", &Tween::target)
        .Field("timeScale", &Tween::timeScale)
        .Field("onStart", &Tween::onStart)
        .Field("onUpdate", &Tween::onUpdate)
        .Field("onComplete", &Tween::onComplete)
        .Field("onKill", &Tween::onKill);

    // Tween is named as the base, so its settings and controls are not listed again.
    types.Class<Tweener, Tween>("Tweening.Tweener").Property("progress", &Tweener::progress);

    // Only the building of the timeline is listed here; looping, playing and killing a sequence
    // come from Tween.
    types.Class<Sequence, Tween>("Tweening.Sequence")
        .Method("Append", &Sequence::Append)
        .Method("Join", &Sequence::Join)
        .Method("Insert", &Sequence::Insert)
        .Method("Prepend", &Sequence::Prepend)
        .Method("AppendInterval", &Sequence::AppendInterval)
        .Names({"seconds"})
        .Method("PrependInterval", &Sequence::PrependInterval)
        .Method("AppendCallback", &Sequence::AppendCallback)
        .Names({"callback"})
        .Method("InsertCallback", &Sequence::InsertCallback);

    // No instance is passed, as these are static functions that reach the manager through
    // Instance(). To is registered once for each of the four value types, and Scale for a vector
    // and for a single number. ToColor() has no entry of its own, since To with a Color makes the
    // same tween.
    types.Statics("Tweening.TweenManager")
        .StaticProperty("timeScale", &TweenManager::timeScale, &TweenManager::SetTimeScale)
        .StaticProperty("defaultEase", &TweenManager::defaultEase, &TweenManager::SetDefaultEase)
        .Static("KillAll", &TweenManager::KillAll, {Value(false)})
        .Static("Kill", +[](Object* target, bool complete) { return TweenManager::Kill(target, complete); },
                {Value(false)})
        .Static("PauseAll", &TweenManager::PauseAll)
        .Static("PlayAll", &TweenManager::PlayAll)
        .Static("TotalPlayingTweens", &TweenManager::TotalPlayingTweens)
        .Static("Sequence", &TweenManager::CreateSequence)
        .Static("To", &ToThrough<float>)
        .Static("To", &ToThrough<Vector2>)
        .Static("To", &ToThrough<Vector3>)
        .Static("To", &ToThrough<Color>)
        .Static("ToAlpha", +[](Callback<Color()> getter, Callback<void(Color)> setter, float end, float duration) {
            // The setter gets the whole colour, with red, green and blue as they were read at the
            // start.
            return TweenManager::ToAlpha([getter] { return getter(); }, [setter](Color c) { setter(c); }, end,
                                         duration);
        })
        .Static("Move", &TweenManager::Move)
        .Static("MoveX", &TweenManager::MoveX)
        .Static("MoveY", &TweenManager::MoveY)
        .Static("MoveZ", &TweenManager::MoveZ)
        .Static("LocalMove", &TweenManager::LocalMove)
        .Static("LocalMoveX", &TweenManager::LocalMoveX)
        .Static("LocalMoveY", &TweenManager::LocalMoveY)
        .Static("LocalMoveZ", &TweenManager::LocalMoveZ)
        .Static("Scale", &TweenManager::Scale)
        .Static("Scale", &TweenManager::ScaleUniform)
        .Static("Rotate", &TweenManager::Rotate, {Value(0)})
        .Static("LocalRotate", &TweenManager::LocalRotate, {Value(0)});
}

}  // namespace mavo
