// The animation layer's classes for Lua and templates, in the module `Engine`.

#include "platform/animation/animation_types.h"
#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"
#include "platform/animation/skeleton_player.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"

namespace mavo {

// The quoted names are what scripts and templates use, so renaming one breaks them even though the
// C++ still compiles. AnimatedBehaviour is registered ahead of the three players that name it as
// their base; keep that order when adding another.
void RegisterAnimationTypes(Types& types) {
    // In the legacy player Default defers to the next level, from state to clip to component, and
    // if none of them decides, the state plays once.
    types.Enum<WrapMode>("Engine.WrapMode", {{"Default", WrapMode::Default},
                                             {"Once", WrapMode::Once},
                                             {"Loop", WrapMode::Loop},
                                             {"PingPong", WrapMode::PingPong},
                                             {"ClampForever", WrapMode::ClampForever}});

    // Length, looping and emptiness have getters only, while the three fields can be written. A
    // clip's looping flag also decides whether a ".states" entry without its own loop setting
    // loops.
    types.Lazy<AnimationClip, Asset>("Engine.AnimationClip")
        .Property("length", &AnimationClip::length)
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("legacy", &AnimationClip::legacy)
        .Property("isLooping", &AnimationClip::isLooping)
        .Property("empty", &AnimationClip::empty)
        .Method("SampleAnimation", +[](AnimationClip& clip, SceneObject& root, float time) { clip.SampleAnimation(root, time); });

    types.Value<Keyframe>("Engine.Keyframe")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float, float>()
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // The two AddKey lambdas each fix one signature, because a plain member pointer cannot choose
    // between overloads. Scripts can thus pass a time and a value or a finished Keyframe.
    types.Class<AnimationCurve>("Engine.AnimationCurve")
        .Constructor<>()
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("AddKey", +[](AnimationCurve& c, float time, float value) { return c.AddKey(time, value); })
        .Method("AddKey", +[](AnimationCurve& c, Keyframe key) { return c.AddKey(key); })
        .Method("RemoveKey", &AnimationCurve::RemoveKey)
        .Property("length", &AnimationCurve::length)
        .Static("Linear", &AnimationCurve::Linear)
        .Static("EaseInOut", &AnimationCurve::EaseInOut)
        .Static("Constant", &AnimationCurve::Constant);

    // Has no constructor here, unlike the player components below.
    types.Class<RuntimeAnimatorController, Asset>("Engine.RuntimeAnimatorController")
        .Property("animationClips", +[](const RuntimeAnimatorController& c) {
            // Each read builds a new list, so a script that changes it leaves the controller as it
            // was. Scripts that loop over the clips do better to read the property once.
            return Make<List<Ref<AnimationClip>>>(c.animationClips());
        });

    // A copied snapshot with getters only: it does not follow the animator, so scripts must ask
    // again to see later progress. The name itself is not exposed; states are told apart with
    // IsName or the hashes.
    types.Value<AnimatorStateInfo>("Engine.AnimatorStateInfo")
        .Constructor<>()
        .Property("normalizedTime", +[](const AnimatorStateInfo& i) { return i.normalizedTime; })
        .Property("length", +[](const AnimatorStateInfo& i) { return i.length; })
        .Property("speed", +[](const AnimatorStateInfo& i) { return i.speed; })
        .Property("loop", +[](const AnimatorStateInfo& i) { return i.loop; })
        .Property("shortNameHash", +[](const AnimatorStateInfo& i) { return i.shortNameHash; })
        .Property("fullPathHash", +[](const AnimatorStateInfo& i) { return i.fullPathHash; })
        .Method("IsName", &AnimatorStateInfo::IsName);

    // Registered without a constructor, since it only serves as the common base of the players.
    types.Class<AnimatedBehaviour, Behaviour>("Engine.AnimatedBehaviour");
    // Default arguments are not part of a C++ member pointer, so those for Play and CrossFade are
    // repeated here as layer -1 and time -1. Keep them equal to the ones in the header, or scripts
    // and C++ will behave differently. `Update` is Advance under another name, so a script's call
    // moves time in addition to the regular steps.
    types.Class<Animator, AnimatedBehaviour>("Engine.Animator")
        .Constructor<>()
        .Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  +[](Animator& a, RuntimeAnimatorController* c) {
                      // The binding hands over a raw pointer while the setter wants shared
                      // ownership, hence the wrapping. Assigning a controller drops what was
                      // playing.
                      a.SetRuntimeAnimatorController(Ref<RuntimeAnimatorController>(c));
                  })
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Property("layerCount", &Animator::layerCount)
        .Method("Play", &Animator::Play, {Value(-1), Value(-1.0f)})
        .Method("CrossFade", &Animator::CrossFade, {Value(-1), Value(-1.0f)})
        .Method("HasState", &Animator::HasState)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Method("Update", &Animator::Advance)
        .Static("StringToHash", &Animator::StringToHash);

    // Scripts get these from an Animation and do not construct them. Writing a field only stores
    // the value; the pose follows at the next Advance or Sample. Setting normalizedTime multiplies
    // by the length, so 0.5 on a clip of 2 seconds sets the time to 1.
    types.Lazy<AnimationState>("Engine.AnimationState")
        .Property("name", &AnimationState::name)
        .Property("clip", &AnimationState::clip)
        .Property("length", &AnimationState::length)
        .Field("time", &AnimationState::time)
        .Field("speed", &AnimationState::speed)
        .Field("weight", &AnimationState::weight)
        .Field("enabled", &AnimationState::enabled)
        .Field("wrapMode", &AnimationState::wrapMode)
        .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::SetNormalizedTime);

    // Play and Stop are bound twice to offer the forms with and without a name; Play without one
    // uses the default clip. The fade of 0.3 seconds repeats the header's default and must change
    // together with it. `GetState` and `get_Item` are the same lookup and give null for an unknown
    // name.
    types.Lazy<Animation, AnimatedBehaviour>("Engine.Animation")
        .Constructor<>()
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("wrapMode", &Animation::wrapMode)
        .Property("isPlaying", &Animation::isPlaying)
        .Method("Play", +[](Animation& a) { return a.Play(); })
        .Method("Play", +[](Animation& a, const std::string& name) { return a.Play(name); })
        .Method("CrossFade", &Animation::CrossFade, {Value(0.3f)})
        .Method("Stop", +[](Animation& a) { a.Stop(); })
        .Method("Stop", +[](Animation& a, const std::string& name) { a.Stop(name); })
        .Method("IsPlaying", &Animation::IsPlaying)
        .Method("Sample", &Animation::Sample)
        .Method("AddClip", +[](Animation& a, AnimationClip* clip, const std::string& name) {
            // A null clip is ignored, and a name already in use has its state replaced, so scripts
            // should fetch the state again afterwards.
            a.AddClip(Ref<AnimationClip>(clip), name);
        })
        .Method("RemoveClip", &Animation::RemoveClip)
        .Method("GetClip", &Animation::GetClip)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("GetState", &Animation::GetState)
        .Method("get_Item", &Animation::GetState);  // animation[name]

    // The `complete` field here concerns this entry alone, while the one on the player hears every
    // entry. Track time is writable, but passes already counted are not raised again: after three
    // passes of a 1 second loop, setting the time to 0 delays the next callback until the time
    // reaches 4.
    types.Class<TrackEntry>("Engine.TrackEntry")
        .Property("animationName", &TrackEntry::animationName)
        .Property("animationEnd", &TrackEntry::animationEnd)
        .Property("trackIndex", &TrackEntry::trackIndex)
        .Property("isComplete", &TrackEntry::IsComplete)
        .Field("loop", &TrackEntry::loop)
        .Field("delay", &TrackEntry::delay)
        .Field("timeScale", &TrackEntry::timeScale)
        .Field("trackTime", &TrackEntry::trackTime)
        .Field("complete", &TrackEntry::complete);
    // SetAnimation and AddAnimation give null when the clip is unknown or the track index is out
    // of range, so scripts should check before setting fields on the result. The delay of 0
    // repeats the header's default.
    types.Class<SkeletonPlayer, AnimatedBehaviour>("Engine.SkeletonPlayer")
        .Constructor<>()
        .Field("timeScale", &SkeletonPlayer::timeScale)
        .Field("complete", &SkeletonPlayer::complete)
        .Method("AddClip", +[](SkeletonPlayer& p, AnimationClip* clip, const std::string& name) {
            // The name has to be passed from scripts, as no default is registered; an empty one
            // makes the player use the clip's own name.
            p.AddClip(Ref<AnimationClip>(clip), name);
        })
        .Method("SetAnimation", &SkeletonPlayer::SetAnimation)
        .Method("AddAnimation", &SkeletonPlayer::AddAnimation, {Value(0.0f)})
        .Method("GetCurrent", &SkeletonPlayer::GetCurrent)
        .Method("ClearTrack", &SkeletonPlayer::ClearTrack)
        .Method("ClearTracks", &SkeletonPlayer::ClearTracks);
}

}  // namespace mavo
