// Clips, animators, the clip player and the 2D player on a fixed clock of 1/8 s frames,
// without a window: poses are read back from the objects' placements.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_curve.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"
#include "platform/animation/skeleton_player.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/content_types.h"
#include "platform/content/zip_archive.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/script/types.h"

namespace mavo {
namespace {

using nlohmann::json;
// An eighth is exact in binary, so sums of steps carry no rounding error and the tests can name
// exact times.
constexpr double kStep = 0.125;

// Turns seconds into whole frames, rounded to the nearest: 0.375 gives 3 frames. A duration below
// half a step runs none.
void RunFor(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) FrameLoop::Instance().RunFrame(kStep);
}

// Goes through the real parser, so a clip built in a test obeys the same rules as a file. The file
// name passed along is the one that parse errors mention.
Ref<AnimationClip> ClipFrom(const json& doc, const std::string& name = "clip") {
    std::string text = doc.dump();
    auto clip = AnimationClip::Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), name + ".clip");
    clip->SetName(name);
    return clip;
}

// "Arm" moves along x from `from` to `to` over `seconds`.
Ref<AnimationClip> Slide(const std::string& name, float from, float to, float seconds, const char* wrap = "Default") {
    // Two keys with three components each. Slide("attack", 0, 8, 2) holds (0, 0, 0) at 0 s and (8,
    // 0, 0) at 2 s, so x is 4 after one second. Equal ends give a constant pose, which makes it
    // easy to see which clip is driving the arm.
    return ClipFrom({{"wrapMode", wrap},
                     {"channels", {{{"path", "Arm"}, {"property", "position"}, {"times", {0, seconds}}, {"values", {from, 0, 0, to, 0, 0}}}}}},
                    name);
}

// The smallest hierarchy a clip can move: Hero with the child Arm. Tests read x() to learn which
// pose was applied last.
struct Rig {
    Ref<SceneObject> root = SceneObject::Create("Hero");
    Ref<SceneObject> arm = SceneObject::Create("Arm");
    Rig() { arm->transform().SetParent(&root->transform(), false); }
    float x() const { return arm->transform().localPosition().x; }
};

class AnimationTest : public testing::Test {
protected:
    // Matches the step RunFor passes to the frame loop, so the engine's clock and the requested
    // durations agree.
    void SetUp() override { Time::SetFixedFrameStep(kStep); }
};

// One clip mixes linear, step and cubic channels on several objects, and one table checks them all
// at the same times. The channel for "Missing" finds no object and must not disturb the others.
TEST(AnimationClip, ChannelsSampleAtKnownTimes) {
    auto clip = ClipFrom({{"channels",
                           {{{"path", "Arm"}, {"property", "position"}, {"times", {0, 2}}, {"values", {0, 0, 0, 4, 2, 0}}},
                            {{"path", "Arm"}, {"property", "scale"}, {"interpolation", "step"}, {"times", {0, 1}}, {"values", {1, 1, 1, 3, 3, 3}}},
                            {{"path", "Hero/Arm/Hand"}, {"property", "rotation"}, {"times", {0, 1}}, {"values", {0, 0, 0, 1, 0, 0.70710678, 0, 0.70710678}}},
                            // value 0 -> 1 with zero tangents: the Hermite midpoint is 0.5 and the quarter 0.15625
                            {{"path", ""}, {"property", "position"}, {"interpolation", "cubic"}, {"times", {0, 1}},
                             {"values", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}}},
                            {{"path", "Missing"}, {"property", "position"}, {"times", {0}}, {"values", {9, 9, 9}}}}}});
    // The length is the latest key time of all channels, here 2 s from the arm's position.
    EXPECT_FLOAT_EQ(clip->length(), 2);
    Rig rig;
    auto hand = SceneObject::Create("Hand");
    hand->transform().SetParent(&rig.arm->transform(), false);
    struct Case {
        // At 0.25 s the arm is an eighth of the way to (4, 2), so (0.5, 0.25). The step channel
        // still holds 1, the hand has turned a quarter of 90 degrees, and the cubic root is at 3 *
        // 0.0625 - 2 * 0.015625 = 0.15625. The times 5 and -1 lie outside the keys and must hold
        // the last and the first pose.
        float time, armX, armY, scale, handAngle, rootX;
    } cases[] = {
        {0, 0, 0, 1, 0, 0}, {0.25f, 0.5f, 0.25f, 1, 22.5f, 0.15625f}, {0.5f, 1, 0.5f, 1, 45, 0.5f},
        {1, 2, 1, 3, 90, 1}, {2, 4, 2, 3, 90, 1}, {5, 4, 2, 3, 90, 1}, {-1, 0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        clip->SampleAnimation(*rig.root, c.time);
        Vector3 arm = rig.arm->transform().localPosition();
        EXPECT_NEAR(arm.x, c.armX, 1e-5) << c.time;
        EXPECT_NEAR(arm.y, c.armY, 1e-5) << c.time;
        EXPECT_FLOAT_EQ(rig.arm->transform().localScale().x, c.scale) << c.time;
        EXPECT_NEAR(hand->transform().localEulerAngles().y, c.handAngle, 1e-3) << c.time;
        EXPECT_NEAR(rig.root->transform().localPosition().x, c.rootX, 1e-5) << c.time;
    }
}

// Each case breaks one rule and names the text its message must contain. In the first, two
// position keys need 2 * 3 = 6 values but only 3 are given.
TEST(AnimationClip, BadFilesAreNamedErrors) {
    const std::pair<json, const char*> cases[] = {
        {{{"channels", {{{"path", "A"}, {"property", "position"}, {"times", {0, 1}}, {"values", {1, 2, 3}}}}}}, "2 keys need 6 values"},
        {{{"channels", {{{"path", "A"}, {"property", "position"}, {"times", {1, 0}}, {"values", {1, 2, 3, 4, 5, 6}}}}}}, "rising"},
        {{{"channels", {{{"path", "A"}, {"property", "colour"}, {"times", {0}}, {"values", {1, 2, 3}}}}}}, "colour"},
        {{{"channels", {{{"path", "A"}, {"property", "position"}}}}}, "channels[0]"},
        {{{"wrapMode", "Sometimes"}}, "Sometimes"},
        {{{"length", -1}}, "length"},
    };
    for (const auto& [doc, problem] : cases) {
        try {
            ClipFrom(doc, "bad");
            // Reached only when parsing succeeds, which is the failure here. An exception of
            // another type is not caught and fails the test too.
            ADD_FAILURE() << problem;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
            // The message has to name the file as well as the problem, so that one bad clip can be
            // found among many.
            EXPECT_NE(std::string(e.what()).find("bad.clip"), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsEnds) {
    // The line rises by 2 per second, so 0.5 gives 1; outside the keys the end values hold.
    auto line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line->Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(line->Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line->Evaluate(3), 4);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease->Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease->Evaluate(0.25f), 0.15625f);
    AnimationCurve built;
    // AddKey returns the index of the new key. The key at time 0 goes in front of the one at 1 and
    // gets index 0. A second key at time 1 is refused with -1 and leaves the value 10 in place.
    EXPECT_EQ(built.AddKey(1, 10), 0);
    EXPECT_EQ(built.AddKey(0, 0), 0) << "keys stay in time order";
    EXPECT_EQ(built.AddKey(1, 5), -1);
    EXPECT_FLOAT_EQ(built.Evaluate(1), 10);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

// Three states that differ in what the tests need: Stand loops at x = 0, Attack moves from 0 to 8
// over 2 s and does not loop, and Run loops at x = 10 with speed 2. The two last arguments of
// AddState are the speed and whether the state loops.
Ref<RuntimeAnimatorController> Controller() {
    auto controller = Make<RuntimeAnimatorController>();
    controller->AddState("Stand", Slide("stand", 0, 0, 1, "Loop"), 1, true);
    controller->AddState("Attack", Slide("attack", 0, 8, 2));
    controller->AddState("Run", Slide("run", 10, 10, 1, "Loop"), 2, true);
    controller->defaultState = "Stand";
    return controller;
}

// Follows one animator through requests, time past the end, speeds and unknown names. Each part
// goes on from the time the previous one left, so the order of the steps matters.
TEST_F(AnimationTest, AnimatorPlaysOnItsNextStepAndNormalisedTimeGrowsPastOne) {
    Rig rig;
    Animator& animator = rig.root->AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(Controller());
    RunFor(0.25);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Stand"));
    EXPECT_TRUE(animator.HasState(0, Animator::StringToHash("Attack")));
    EXPECT_FALSE(animator.HasState(0, Animator::StringToHash("Fly")));

    animator.Play("Attack", 0, 0);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Stand")) << "a request waits for the next step";
    // A step of zero length applies waiting requests without moving time, so the state can be
    // checked at its very start.
    animator.Advance(0);
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    // A state answers to its bare name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Attack"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));
    EXPECT_FLOAT_EQ(info.length, 2);

    // One second of the 2 s clip is half of it, and x is half of 8.
    RunFor(1);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(rig.x(), 4);
    // Three seconds in all, 3 / 2 = 1.5.
    RunFor(2);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f) << "not wrapped, not clamped";
    EXPECT_FLOAT_EQ(rig.x(), 8) << "a state that does not loop holds its last pose";

    // Speeds multiply: the animator's by the state's; a looping state keeps counting too.
    animator.SetSpeed(0.5f);
    // Speed 0.5 times the state's 2 gives 1, and the clip lasts 1 s, so two seconds add 2 to the
    // start at 0.25.
    animator.Play("Run", -1, 0.25f);
    RunFor(2);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f);
    // No start time is given here, so the running state goes on: 2.25 + 0.5 = 2.75. With a time,
    // as in the call above, Play moves the state to it.
    animator.Play("Run");
    RunFor(0.5);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.75f) << "playing the same state keeps its time";
    animator.Play("Fly");
    RunFor(0.5);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Run")) << "an unknown state changes nothing";
}

// The fade's duration is a share of the current state's length, not seconds. Until it ends, the
// old state counts as current and the target as next, and both keep advancing.
TEST_F(AnimationTest, CrossFadeKeepsTheOldStateCurrentAndBlends) {
    Rig rig;
    Animator& animator = rig.root->AddComponent<Animator>();
    auto controller = Controller();
    controller->AddState("Far", Slide("far", 8, 8, 1, "Loop"), 1, true);
    animator.SetRuntimeAnimatorController(controller);
    animator.Play("Attack", 0, 0);
    RunFor(1);  // Attack at 0.5 of 2 s: x = 4
    ASSERT_FLOAT_EQ(rig.x(), 4);

    animator.CrossFade("Far", 0.5f);  // half of the current state's 2 s
    animator.Advance(0);
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Far"));
    RunFor(0.5);  // halfway: Attack at x = 6, Far at 8
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // Attack has reached 1.5 s, x = 6, and Far stands at 8; equal weights give 7.
    EXPECT_NEAR(rig.x(), 7, 1e-4);
    EXPECT_FLOAT_EQ(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    RunFor(0.5);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Far"));
    // Far ran for the whole second of the fade and is 1 s long, so it takes over at 1 and does not
    // restart.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1) << "the target kept its own time";
    EXPECT_FLOAT_EQ(rig.x(), 8);
    // With the fade over there is no next state, and the info returned matches no name.
    EXPECT_FALSE(animator.GetNextAnimatorStateInfo(0).IsName("Far"));

    // Requests of one frame apply in order: restart a state that ran past its end at the
    // fractional part of its time, then fade from there.
    animator.Play("Attack", 0, 0);
    RunFor(3);
    ASSERT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    // Both requests wait for the same step. Play must apply first, or the fade would start from
    // the old time of 1.5 and not from 0.5.
    animator.Play("Attack", 0, 0.5f);
    animator.CrossFade("Far", 0.5f);
    animator.Advance(0);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Far"));
}

// The new controller lacks the state that was playing, so nothing of the old one may remain: not
// the current state, the pose, the names or the clip list.
TEST_F(AnimationTest, SwappingTheControllerStartsItsDefaultState) {
    Rig rig;
    Animator& animator = rig.root->AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(Controller());
    animator.Play("Attack", 0, 0.5f);
    RunFor(0.25);
    auto other = Make<RuntimeAnimatorController>();
    other->AddState("Idle", Slide("idle", 3, 3, 1));
    other->defaultState = "Idle";
    animator.SetRuntimeAnimatorController(other);
    RunFor(0.25);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(rig.x(), 3);
    EXPECT_FALSE(animator.HasStateNamed("Attack"));
    // Checks the clips through the animator, so that the list comes from the new controller.
    ASSERT_EQ(animator.runtimeAnimatorController()->animationClips().size(), 1u);
    EXPECT_EQ(animator.runtimeAnimatorController()->animationClips()[0]->name(), "idle");
}

// Receives the clips' events by method name and records their text, which lets the tests check
// order and number together.
struct Listener : Behaviour {
    std::vector<std::string> heard;
    void OnHit(const std::string& side) { heard.push_back(side); }
};

// Covers a looping clip whose single step passes the end, and a clip with events exactly at its
// first and last moment.
TEST_F(AnimationTest, ClipEventsReachTheObjectOncePerPass) {
    Types types;  // messages find their method through the type tables
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    types.Class<Listener, Behaviour>("AnimationTest.Listener").Constructor<>().Method("OnHit", &Listener::OnHit);
    Rig rig;
    Listener& listener = rig.root->AddComponent<Listener>();
    auto loop = Slide("loop", 0, 1, 1, "Loop");
    // The later event is added first, so the expected order shows that events fire by time and not
    // in the order they were added.
    loop->AddEvent({0.75f, "OnHit", "late"});
    loop->AddEvent({0.25f, "OnHit", "early"});
    auto once = Slide("once", 0, 1, 0.5f);
    once->AddEvent({0, "OnHit", "start"});
    once->AddEvent({0.5f, "OnHit", "end"});
    auto controller = Make<RuntimeAnimatorController>();
    controller->AddState("Loop", loop, 1, true);
    controller->AddState("Once", once);
    controller->defaultState = "Loop";
    Animator& animator = rig.root->AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    RunFor(0.125);  // the default state starts at the first step
    animator.SetSpeed(10);  // one step of 1.25 s wraps past the loop's end
    // The state goes from 0.125 to 1.375 s. That passes 0.25 and 0.75 and, after the wrap, 0.25
    // again, which gives early, late, early.
    RunFor(0.125);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"early", "late", "early"}));
    listener.heard.clear();
    animator.SetSpeed(1);
    animator.Play("Once", 0, 0);
    // Runs twice the clip's length. The events at 0 and at 0.5 must both fire, and the time spent
    // past the end must not repeat them.
    RunFor(1);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start", "end"})) << "a clip that does not loop fires its events once";
}

// A skinned triangle whose bone slides 0 -> 3 along x over 2 s, as a .glb file.
std::vector<uint8_t> SkinnedGlb() {
    std::vector<uint8_t> bin;
    // Appends the floats as they lie in memory. The file format is little-endian, so this relies
    // on a little-endian host.
    auto put = [&bin](std::initializer_list<float> values) {
        for (float v : values) {
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            bin.insert(bin.end(), p, p + 4);
        }
    };
    put({0, 2});                                                       // 0: key times
    put({0, 0, 0, -3, 0, 0});                                          // 8: key values (mirrored to +3)
    put({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});             // 32: inverse bind
    json views = json::array();
    // Offset and length of the three blocks above: 2 floats, 6 floats and 16 floats, end to end.
    // Changing a block means changing these pairs and the accessor counts.
    for (auto [offset, length] : {std::pair{0, 8}, {8, 24}, {32, 64}}) {
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}});
    }
    // Describes how one view is read; the sampler and the skin refer to these accessors by index,
    // so their order matters.
    auto accessor = [](int view, int count, const char* shape) {
        return json{{"bufferView", view}, {"componentType", 5126}, {"count", count}, {"type", shape}};
    };
    json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", views},
        {"accessors", {accessor(0, 2, "SCALAR"), accessor(1, 2, "VEC3"), accessor(2, 1, "MAT4")}},
        {"nodes", {{{"name", "Hero"}, {"children", {1}}}, {{"name", "Arm"}}}},
        {"skins", {{{"joints", {1}}, {"inverseBindMatrices", 2}}}},
        {"animations",
         {{{"name", "Wave"},
           {"samplers", {{{"input", 0}, {"output", 1}}}},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}}},
        {"scenes", {{{"nodes", {0}}}}},
        {"scene", 0},
    };
    // The JSON chunk must end on a four-byte boundary and is filled up with spaces, which JSON
    // ignores. The binary part is 96 bytes and needs no filling.
    std::string text = gltf.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<uint8_t> glb;
    auto word = [&glb](uint32_t v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        glb.insert(glb.end(), p, p + 4);
    };
    word(0x46546C67);
    word(2);
    // The total size covers the 12-byte file header, the two 8-byte chunk headers and both chunks.
    // It is taken after the padding, or it would come out too small.
    word(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    word(static_cast<uint32_t>(text.size()));
    word(0x4E4F534A);
    glb.insert(glb.end(), text.begin(), text.end());
    word(static_cast<uint32_t>(bin.size()));
    word(0x004E4942);
    glb.insert(glb.end(), bin.begin(), bin.end());
    return glb;
}

// A states file ties names to clips, either in a file of their own or inside a model, written as
// file#clip. The bundle is built in memory from a zip, so the whole loading path runs without
// files on disk.
TEST_F(AnimationTest, ModelClipsLoadThroughAStatesFile) {
    // The readers must be registered before the bundle is asked for a controller or a model.
    RegisterAnimationAssetReaders();
    ZipWriter zip;
    zip.Add("models/hero.glb", SkinnedGlb());
    zip.Add("models/hero.states",
            std::string_view(R"({"default": "Wave", "states": [{"name": "Wave", "clip": "hero.glb#Wave", "speed": 2},
                                                                {"name": "Slide", "clip": "slide.clip"}]})"));
    zip.Add("models/slide.clip", json{{"channels", {{{"path", "Arm"}, {"property", "position"}, {"times", {0, 1}},
                                                       {"values", {0, 0, 0, 0, 5, 0}}}}}}.dump());
    zip.Add("models/broken.states", std::string_view(R"({"states": [{"name": "X", "clip": "nowhere.clip"}]})"));
    auto bundle = AssetBundle::LoadFromMemory(bundle_format::Compose(zip.Finish()), "hero.bundle");
    // Two files share the base name "hero"; the type asked for decides between the states file and
    // the model.
    Ref<RuntimeAnimatorController> controller = bundle->LoadAsset<RuntimeAnimatorController>("hero");
    ASSERT_TRUE(controller);
    auto clips = controller->animationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "Wave");
    // The state's speed of 2 does not shorten the clip, which still reports its own 2 s.
    EXPECT_FLOAT_EQ(clips[0]->length(), 2);
    EXPECT_FLOAT_EQ(clips[1]->length(), 1);

    Ref<ModelData> model = bundle->LoadAsset<ModelData>("hero");
    ASSERT_TRUE(model);
    ASSERT_EQ(ClipsOf(*model).size(), 1u);

    Rig rig;  // the model's node paths start at its root ("Hero/Arm")
    Animator& animator = rig.root->AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);
    RunFor(0.5);  // speed 2: one second into the clip
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    // One second into a slide from 0 to 3 over 2 s is 1.5. The sign shows that the file's -3 was
    // mirrored on loading.
    EXPECT_NEAR(rig.x(), 1.5f, 1e-5);

    try {
        // A missing clip is reported when the states file loads, not later when the state is
        // played, and the message names the clip.
        bundle->LoadAsset("broken");
        ADD_FAILURE() << "a state whose clip is missing loads";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("nowhere.clip"), std::string::npos) << e.what();
    }
}

// The clip player keeps a state object per name, and scripts can change its time and speed
// directly. Play returns false for an unknown name and leaves the current state running.
TEST_F(AnimationTest, LegacyPlayerPlaysFadesAndStopsStates) {
    Rig rig;
    Animation& animation = rig.root->AddComponent<Animation>();
    animation.AddClip(Slide("walk", 0, 4, 1, "Loop"), "Walk");
    animation.AddClip(Slide("hit", 10, 10, 0.5f), "Hit");
    ASSERT_TRUE(animation.Play("Walk"));
    EXPECT_FALSE(animation.Play("Fly"));
    RunFor(1.25);
    AnimationState* walk = animation.GetState("Walk");
    ASSERT_TRUE(walk);
    // The time itself is not wrapped: it reads 1.25 while the pose is taken at 0.25, where x is
    // 0.25 * 4 = 1.
    EXPECT_FLOAT_EQ(walk->time, 1.25f);
    EXPECT_FLOAT_EQ(walk->normalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(rig.x(), 1) << "a looping state wraps";

    walk->speed = 2;
    // Rewinds Walk, so the blend below can be worked out from a known start.
    walk->SetNormalizedTime(0);
    // Here the duration is in seconds, unlike the animator's fade: 0.25 s is two frames.
    animation.CrossFade("Hit", 0.25f);
    RunFor(0.125);  // half faded: walk at 1 (x = 4 * 0.25) -> hit at 10
    // Walk at double speed reaches 0.25 s, x = 1, and Hit stands at 10; half of each is 5.5.
    EXPECT_NEAR(rig.x(), 5.5f, 1e-4);
    EXPECT_TRUE(animation.IsPlaying("Walk"));
    RunFor(0.125);
    EXPECT_FALSE(animation.IsPlaying("Walk")) << "the faded-out state stops";
    EXPECT_TRUE(animation.IsPlaying("Hit"));
    // Hit ran 0.25 s during the fade, so this brings it to its end at 0.5 s.
    RunFor(0.25);
    EXPECT_FALSE(animation.IsPlaying("Hit")) << "a state that does not loop stops at its end";
    EXPECT_FALSE(animation.isPlaying());
    // Stopping at the end leaves the last pose on the arm.
    EXPECT_FLOAT_EQ(rig.x(), 10);

    animation.Play("Walk");
    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
    // Stop also rewinds, so the state reads 0 and does not keep the time it had reached.
    EXPECT_FLOAT_EQ(animation.GetState("Walk")->time, 0);
}

// A copy must take over the controller and the clips but move its own arm. The path "Hero/Arm"
// names the original root, so it also has to resolve when the copy's root has another name.
TEST_F(AnimationTest, CopiesOfAnAnimatedModelPlayOnTheirOwnBones) {
    Types types;  // copying goes through the type tables
    RegisterScriptTypes(types);
    RegisterEngineTypes(types);
    RegisterContentTypes(types);
    RegisterAnimationTypes(types);
    Rig rig;
    auto controller = Make<RuntimeAnimatorController>();
    controller->AddState("Wave", ClipFrom({{"channels", {{{"path", "Hero/Arm"}, {"property", "position"}, {"times", {0, 1}},
                                                             {"values", {0, 0, 0, 2, 0, 0}}}}}}));
    controller->defaultState = "Wave";
    rig.root->AddComponent<Animator>().SetRuntimeAnimatorController(controller);
    rig.root->AddComponent<Animation>().AddClip(Slide("walk", 0, 4, 1), "Walk");
    Ref<SceneObject> copy = Instantiate(*rig.root);
    RunFor(0.5);
    Transform* arm = copy->transform().Find("Arm");
    ASSERT_TRUE(arm);
    // Halfway from 0 to 2 is 1. The "walk" clip would put the arm at 2 by now, so the value also
    // shows that a clip that was merely added does not start by itself.
    EXPECT_FLOAT_EQ(arm->localPosition().x, 1) << "model paths resolve below a renamed copy";
    EXPECT_FLOAT_EQ(rig.x(), 1);
    Animation* animation = copy->GetComponent<Animation>();
    // The clip was added to the original before copying; finding it here shows that the copy
    // received the list as well.
    ASSERT_TRUE(animation && animation->GetState("Walk"));
    EXPECT_FLOAT_EQ(animation->GetState("Walk")->length(), 1);
}

// Setting the `clip` field is enough: neither AddClip nor Play is called, and the state takes the
// clip's own name.
TEST_F(AnimationTest, LegacyPlayerStartsItsClipAutomatically) {
    Rig rig;
    auto clip = Slide("idle", 2, 2, 1, "Loop");
    Animation& animation = rig.root->AddComponent<Animation>();
    animation.clip = clip;
    RunFor(0.25);
    EXPECT_TRUE(animation.IsPlaying("idle"));
    EXPECT_FLOAT_EQ(rig.x(), 2);
}

// Covers one track: setting, queueing, completion and a handler that changes the track while it is
// being called.
TEST_F(AnimationTest, SkeletonPlayerQueuesOnTrackZeroAndReportsCompletion) {
    Rig rig;
    SkeletonPlayer& player = rig.root->AddComponent<SkeletonPlayer>();
    player.AddClip(Slide("jump", 0, 4, 0.5f));
    player.AddClip(Slide("idle", 9, 9, 1, "Loop"));
    std::vector<std::string> completed;
    player.complete = [&](TrackEntry* e) { completed.push_back(e->animationName()); };
    // An unknown name gives a null entry and leaves the track free for the next call.
    EXPECT_EQ(player.SetAnimation(0, "fly", false), nullptr);
    ASSERT_TRUE(player.SetAnimation(0, "jump", false));
    player.AddAnimation(0, "idle", true);
    EXPECT_EQ(player.QueuedCount(0), 1);
    RunFor(0.25);
    EXPECT_FLOAT_EQ(rig.x(), 2);
    EXPECT_EQ(player.GetCurrent(0)->animationName(), "jump");
    RunFor(0.375);  // jump ends at 0.5 and idle takes the remaining 0.125 s
    EXPECT_EQ(completed, (std::vector<std::string>{"jump"}));
    ASSERT_EQ(player.GetCurrent(0)->animationName(), "idle");
    EXPECT_FLOAT_EQ(player.GetCurrent(0)->trackTime, 0.125f);
    EXPECT_FLOAT_EQ(rig.x(), 9);
    // Idle goes from 0.125 to 2.125 s and passes its end at 1 and at 2, hence two more
    // completions.
    RunFor(2);
    EXPECT_EQ(completed, (std::vector<std::string>{"jump", "idle", "idle"})) << "a loop completes at every pass";

    // Setting replaces the queue; a handler may start the next animation itself.
    player.SetAnimation(0, "jump", false);
    player.AddAnimation(0, "idle", true);
    // The second call drops the waiting idle along with the running jump. A kept queue would make
    // the final check pass even if the handler did nothing.
    player.SetAnimation(0, "jump", false);
    EXPECT_EQ(player.QueuedCount(0), 0);
    player.complete = [&](TrackEntry* e) {
        completed.push_back(e->animationName());
        // Starts idle from inside jump's own completion, so the player must cope with its current
        // entry being replaced during the call. The name check keeps idle's completions from
        // starting it again.
        if (e->animationName() == "jump") player.SetAnimation(0, "idle", true);
    };
    completed.clear();
    // Jump lasts exactly 0.5 s, so its completion falls on the last of these four frames.
    RunFor(0.5);
    EXPECT_EQ(completed, (std::vector<std::string>{"jump"}));
    EXPECT_EQ(player.GetCurrent(0)->animationName(), "idle");
}

}  // namespace
}  // namespace mavo
