// The story props of a map, from their template under "SceneRoot" with the scene's story
// logic as their owner: the trigger range on the ground plane, the sliding door, and the
// animated prop that plays its states once and switches objects at its start and end.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/player_prefs_macro.h"
#include "harness.h"
#include "platform/animation/animator.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/files.h"
#include "platform/toolkit/ui_tweener.h"
#include "scene/scene_logic_part.h"
#include "story/auto_detect_move_object_control.h"
#include "story/story_plot_object_control.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Two doors (one that slides back) and three animated props: a plain one, one that goes
// when it has played, and a show-once one. Objects marked "start"/"end" are switched.
constexpr const char* kProps = R"({"name": "SceneRoot", "children": [
  {"name": "Door", "components": [
    {"type": "TweenPosition", "enabled": false, "fields": {"from": [0, 0, 0], "to": [0, 3, 0], "duration": 0.5}},
    {"type": "AutoDetectMoveObjectControl", "fields": {"m_trigger_pos": [10, 0, 0]}}]},
  {"name": "Gate", "components": [
    {"type": "TweenPosition", "enabled": false, "fields": {"from": [0, 0, 0], "to": [0, 3, 0], "duration": 0.5}},
    {"type": "AutoDetectMoveObjectControl", "fields": {"can_reset": true, "m_trigger_dis": 2}}]},
  {"name": "Chest", "components": [{"type": "StoryPlotObjectControl", "fields": {
      "m_init_show": true, "m_object_ani_init": "Idle", "m_actions": ["Open", "Shut"],
      "m_animaor": {"node": "Chest/Body", "component": "Engine.Animator"},
      "m_hide_gameobejct_start": [{"node": "Chest/HideAtStart"}], "m_show_gameobejct_start": [{"node": "Chest/ShowAtStart"}],
      "m_hide_gameobejct_end": [{"node": "Chest/HideAtEnd"}], "m_show_gameobejct_end": [{"node": "Chest/ShowAtEnd"}]}}],
   "children": [
    {"name": "Body", "components": [{"type": "Engine.Animator", "fields": {"runtimeAnimatorController": "props.states"}}]},
    {"name": "HideAtStart"}, {"name": "ShowAtStart", "active": false},
    {"name": "HideAtEnd"}, {"name": "ShowAtEnd", "active": false}]},
  {"name": "Crate", "components": [{"type": "StoryPlotObjectControl", "fields": {
      "m_actions": ["Open"], "m_is_destroy_on_end": true,
      "m_animaor": {"node": "Crate/Body", "component": "Engine.Animator"},
      "m_hide_gameobejct_end": [{"node": "Crate/HideAtEnd"}], "m_show_gameobejct_end": [{"node": "Crate/ShowAtEnd"}]}}],
   "children": [
    {"name": "Body", "components": [{"type": "Engine.Animator", "fields": {"runtimeAnimatorController": "props.states"}}]},
    {"name": "HideAtEnd"}, {"name": "ShowAtEnd", "active": false}]},
  {"name": "Shrine", "components": [{"type": "StoryPlotObjectControl", "fields": {
      "m_show_id": 7, "m_show_only_once": true, "m_init_show": true, "m_object_ani_init": "Idle",
      "m_animaor": {"node": "Shrine/Body", "component": "Engine.Animator"},
      "m_hide_gameobejct_end": [{"node": "Shrine/HideAtEnd"}], "m_show_gameobejct_end": [{"node": "Shrine/ShowAtEnd"}]}}],
   "children": [
    {"name": "Body", "components": [{"type": "Engine.Animator", "fields": {"runtimeAnimatorController": "props.states"}}]},
    {"name": "HideAtEnd"}, {"name": "ShowAtEnd", "active": false}]}]})";

// Idle loops over a clip that moves nothing. Open and Shut play the same half-second clip once, so
// a prop with both is busy for one second.
constexpr const char* kStates = R"({"default": "Idle", "states": [
  {"name": "Idle", "clip": "still.clip", "loop": true},
  {"name": "Open", "clip": "swing.clip", "loop": false},
  {"name": "Shut", "clip": "swing.clip", "loop": false}]})";

// Each time has three values: at 0 s the position is 0, 0, 0 and at 0.5 s it is 0, 1, 0. Half a
// second is 15 frames of 1/30 s.
constexpr const char* kSwing = R"({"length": 0.5, "wrapMode": "Once", "channels": [{"path": "", "property": "position",
  "interpolation": "linear", "times": [0, 0.5], "values": [0, 0, 0, 0, 1, 0]}]})";
constexpr const char* kStill = R"({"length": 1, "wrapMode": "Loop", "channels": []})";

class StoryProps : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = mavo::testing::ScratchFolder("props");
        fs::remove_all(root_);
        fs::path props = root_ / "Builtin" / "StoryProps";
        Write(props / "StoryProps.prefab", kProps);
        Write(props / "props.states", kStates);
        Write(props / "swing.clip", kSwing);
        Write(props / "still.clip", kStill);
        // The prefab and its clips must be on disk before this, as the harness gets the folder as
        // a source.
        game_ = std::make_unique<Harness>(std::vector<std::string>{"sample/base", root_.string()});
        // Player 0 has seen show 7.
        Preferences::SetInt(PlayerPrefsMacro::StoryObjectKey(7), 1);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(root_);
    }
    // ASSERT_ macros return from the function they stand in, so this must return void, and a
    // failure leaves only Write: SetUp goes on to the next step.
    static void Write(const fs::path& path, std::string_view text) { ASSERT_TRUE(files::Replace(path, text)); }

    /// The map's props enter the scene: the story logic becomes their owner before they start.
    void EnterScene() {
        Ref<Prefab> prefab = Resources::Load<Prefab>("StoryProps/StoryProps");
        ASSERT_TRUE(prefab);
        sceneRoot_ = prefab->Instantiate();
        sceneRoot_->SetName("SceneRoot");
        logic_ = Make<StoryPlotObjectsLogic>();
        logic_->EnterScene();
        game_->Frames(1);
    }
    // Neither Find nor GetComponent is checked for null, so the name must be one of the prefab and
    // the object must carry a T.
    template <class T>
    T& Prop(const char* name) {
        return *sceneRoot_->transform().Find(name)->sceneObject().GetComponent<T>();
    }
    // Reads the object's own switch, not whether its parents are active. The path must lead to a
    // living object, since the result of Find is used unchecked.
    bool Active(const char* path) { return sceneRoot_->transform().Find(path)->sceneObject().activeSelf(); }
    float Height(const char* name) { return sceneRoot_->transform().Find(name)->localPosition().y; }

    std::unique_ptr<Harness> game_;
    Ref<SceneObject> sceneRoot_;
    Ref<StoryPlotObjectsLogic> logic_;
    fs::path root_;
};

TEST_F(StoryProps, TheTriggerRangeIsOnTheGroundPlane) {
    EnterScene();
    // Door, Gate, Chest, Crate and Shrine: both kinds of prop go in the one list.
    EXPECT_EQ(StoryPlotObjectsLogic::arrOccsList.size(), 5u) << "every prop registered with its owner";
    // The door's trigger point is at x 10. The first two cases are 4.9 and 5.1 away, with the
    // limit between them; the third adds a height that does not count. In the fourth, 3 along x
    // and 4 along z make exactly 5, which still triggers. The last is 5.1 along z alone.
    struct Case {
        Vector3 player;
        bool triggers;
    } cases[] = {{{14.9f, 0, 0}, true}, {{15.1f, 0, 0}, false}, {{14.9f, 40, 0}, true},
                 {{13, -60, 4}, true}, {{10, 0, 5.1f}, false}};
    for (const Case& c : cases) {
        auto& door = Prop<AutoDetectMoveObjectControl>("Door");
        // Put back by hand, because a case that triggered leaves the state at to and the next
        // would seem to trigger too.
        door.tweenState = AutoDetectMoveObjectControl::TweenState::from;
        door.TestTrigger(c.player);
        EXPECT_EQ(door.tweenState == AutoDetectMoveObjectControl::TweenState::to, c.triggers)
            << c.player.x << ", " << c.player.y << ", " << c.player.z;
    }
}

TEST_F(StoryProps, ADoorSlidesOpenAndOnlyAResettingOneSlidesBack) {
    EnterScene();
    auto& door = Prop<AutoDetectMoveObjectControl>("Door");
    auto& gate = Prop<AutoDetectMoveObjectControl>("Gate");
    door.TestTrigger({10, 0, 0});
    // The gate names no trigger point and has a range of 2; this player is one unit from the
    // origin.
    gate.TestTrigger({0, 0, 1});
    // Thirty frames are one second, twice the tween's duration, so both have come to rest.
    game_->Frames(30);
    EXPECT_NEAR(Height("Door"), 3, 1e-3);
    EXPECT_NEAR(Height("Gate"), 3, 1e-3);
    // The player walks away from both.
    door.TestTrigger({50, 0, 0});
    gate.TestTrigger({50, 0, 0});
    game_->Frames(30);
    EXPECT_NEAR(Height("Door"), 3, 1e-3) << "without can_reset the door stays open";
    EXPECT_NEAR(Height("Gate"), 0, 1e-3);
    EXPECT_EQ(gate.tweenState, AutoDetectMoveObjectControl::TweenState::from);
}

TEST_F(StoryProps, APropPlaysItsStatesOnceAndSwitchesObjects) {
    EnterScene();
    auto& chest = Prop<StoryPlotObjectControl>("Chest");
    EXPECT_TRUE(Active("Chest/Body"));
    EXPECT_EQ(chest.endAction(), "Shut");
    chest.TestTrigger({30, 0, 0});
    EXPECT_FALSE(chest.m_is_playing) << "out of range";
    // On the ground this is the square root of 2 from the origin, about 1.4. The switches below
    // happen within the call, before a frame has run.
    chest.TestTrigger({1, 5, 1});
    EXPECT_TRUE(chest.m_is_playing);
    EXPECT_FALSE(Active("Chest/HideAtStart"));
    EXPECT_TRUE(Active("Chest/ShowAtStart"));
    // Twenty frames are about 0.67 s: Open is over at 0.5 s and Shut has begun. Twenty more make
    // 1.33 s, past the end of Shut at 1 s.
    game_->Frames(20);
    EXPECT_EQ(chest.index, 1) << "the second state follows the first";
    game_->Frames(20);
    EXPECT_TRUE(chest.m_has_played);
    // Called directly, with no player position, so it is not the range that holds the prop back. A
    // new play from the first state would show index 0.
    chest.OnTrigger();
    EXPECT_EQ(chest.index, 1) << "played once";
    // Without destroy-on-end the start switches stay and the end objects are left alone.
    EXPECT_TRUE(Active("Chest/Body"));
    EXPECT_TRUE(Active("Chest/ShowAtStart"));
    EXPECT_TRUE(Active("Chest/HideAtEnd"));
    EXPECT_FALSE(Active("Chest/ShowAtEnd"));

    auto& crate = Prop<StoryPlotObjectControl>("Crate");
    EXPECT_FALSE(Active("Crate/Body")) << "not shown before it plays";
    crate.OnTrigger();
    EXPECT_TRUE(Active("Crate/Body"));
    game_->Frames(30);
    EXPECT_TRUE(crate.m_has_played);
    EXPECT_EQ(sceneRoot_->transform().Find("Crate/Body"), nullptr) << "destroyed at its end";
    // The crate has m_is_destroy_on_end, so its end lists are carried out, unlike the chest's.
    EXPECT_FALSE(Active("Crate/HideAtEnd"));
    EXPECT_TRUE(Active("Crate/ShowAtEnd"));
}

TEST_F(StoryProps, AShowOncePropAlreadySeenStartsAtItsEnd) {
    EnterScene();
    auto& shrine = Prop<StoryPlotObjectControl>("Shrine");
    // SetUp stored show 7 before the scene was entered, and the shrine has m_show_only_once, so it
    // counts as played without any trigger.
    EXPECT_TRUE(shrine.m_has_played);
    EXPECT_FALSE(shrine.m_init_show);
    // The end lists apply here although the shrine has no m_is_destroy_on_end.
    EXPECT_FALSE(Active("Shrine/HideAtEnd"));
    EXPECT_TRUE(Active("Shrine/ShowAtEnd"));
    EXPECT_TRUE(Active("Shrine/Body")) << "the animator object keeps its authored state";
    shrine.OnTrigger();
    EXPECT_FALSE(shrine.m_is_playing);
}

}  // namespace
}  // namespace mavo::testing
