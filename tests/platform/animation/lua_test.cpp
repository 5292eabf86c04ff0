// The animation classes as scripts see them, through a real Lua state on a fixed clock.
#include <gtest/gtest.h>

#include "platform/animation/animation_types.h"
#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"
#include "platform/content/content_types.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_state.h"
#include "platform/script/types.h"

namespace mavo {
namespace {

// The six values are two x, y, z triples, one for each key time, so the object named Arm moves in
// a straight line from the origin to x = to. The length is set separately from the keys, and it is
// what the script later reads back as length.
Ref<AnimationClip> Slide(const std::string& name, float to, float seconds) {
    auto clip = Make<AnimationClip>();
    clip->SetName(name);
    clip->channels.push_back({"Arm", ClipChannel::Target::Position, ClipChannel::Interpolation::Linear, {0, seconds}, {0, 0, 0, to, 0, 0}});
    clip->SetLength(seconds);
    return clip;
}

TEST(LuaAnimation, ScriptsPlayFadeAndReadTheAnimatorAndTheClipPlayer) {
    Types types;
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterContentTypes(types);
    RegisterAnimationTypes(types);
    Time::SetFixedFrameStep(0.125);
    auto lua = std::make_unique<LuaState>();
    lua->BindTypes();

    auto hero = SceneObject::Create("Hero");
    // Arm hangs under Hero because the channels in the clips name their target as Arm, and both
    // players are components of Hero.
    SceneObject::Create("Arm")->transform().SetParent(&hero->transform(), false);
    auto controller = Make<RuntimeAnimatorController>();
    controller->AddState("Stand", Slide("stand", 0, 1), 1, true);
    controller->AddState("Attack", Slide("attack", 8, 2));
    controller->defaultState = "Stand";
    hero->AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    Animation& legacy = hero->AddComponent<Animation>();
    legacy.playAutomatically = false;
    // The key Wave and the clip's own name wave differ on purpose: the script finds the state by
    // the first and reads the second through state.clip.name.
    legacy.AddClip(Slide("wave", 4, 1), "Wave");

    // The Lua asserts are the checks here. Update(0) applies a pending Play or CrossFade without
    // moving time on. Attack is 2 seconds long, so one second at speed 4 plays 4 seconds and gives
    // a normalised time of 2. Right after CrossFade, Attack is still the current state and Stand
    // only the next one. The clip list counts from 0, so clips[1] is Attack. Setting
    // normalizedTime to 0.25 on the one-second Wave gives time 0.25.
    lua->DoStringOrThrow(R"(
        local E = Engine
        local hero = E.SceneObject.Find("Hero")
        local animator = hero:GetComponent("Animator")
        animator:Play("Attack", 0, 0)
        animator:Update(0)
        local info = animator:GetCurrentAnimatorStateInfo(0)
        assert(info:IsName("Attack") and info.length == 2, "playing a state")
        assert(info.shortNameHash == E.Animator.StringToHash("Attack"))
        assert(animator:HasState(0, E.Animator.StringToHash("Stand")))
        local clips = animator.runtimeAnimatorController.animationClips
        assert(clips.Count == 2 and clips[1].length == 2, "clip lengths through the controller")
        animator.speed = 4
        animator:Update(1)
        assert(animator:GetCurrentAnimatorStateInfo(0).normalizedTime == 2, "normalised time goes past 1")
        animator:CrossFade("Stand", 0.25)
        animator:Update(0)
        assert(animator:IsInTransition(0) and animator:GetCurrentAnimatorStateInfo(0):IsName("Attack"))
        assert(animator:GetNextAnimatorStateInfo(0):IsName("Stand"))

        local legacy = hero:GetComponent("Animation")
        assert(legacy:Play("Wave") and legacy:IsPlaying("Wave"))
        local state = legacy["Wave"]
        assert(state ~= nil and legacy["Fly"] == nil, "states by name")
        state.speed = 2
        assert(state.length == 1 and state.clip.name == "wave")
        state.normalizedTime = 0.25
        assert(state.time == 0.25)
        legacy:Stop()
        assert(not legacy.isPlaying)
    )");
}

}  // namespace
}  // namespace mavo
