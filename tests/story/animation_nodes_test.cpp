// Every node kind of the animation plots acting on the stage: characters made, turned,
// animated and moved; a plot effect made, moved and forgotten; "AniCamera" placed, shaken
// and driven by a clip; the dialog note, the video screen, the UI layers and the sound.

#include <gtest/gtest.h>

#include "anim_stage.h"
#include "character/fight_character.h"
#include "core/main_view.h"
#include "effects/effect_thing.h"
#include "platform/engine/transform.h"
#include "platform/media/audio_source.h"
#include "render/camera_field_view.h"
#include "services/sound_manager.h"
#include "services/service_links.h"
#include "story/animation_shake_camera.h"
#include "story/plot_records.h"

namespace mavo::testing {
namespace {

/// Sound loads are asked for and left pending.
class PendingClips final : public ClipLoader {
public:
    // Neither callback is ever called, so a sound neither arrives nor fails, and the test sees the
    // state right after the request.
    void LoadClip(const std::string& url, std::function<void(Ref<AudioClip>)>,
                  std::function<void(const std::string&)>) override {
        asked.push_back(url);
    }
    std::vector<std::string> asked;
};

class AnimationNodes : public AnimStage {
protected:
    // One plot cut into batches that the test steps through: the start runs nodes 1 to 4, Jump(5)
    // runs 5 to 16, and 17, 18 and 19 each take a jump of their own. The node that closes a batch
    // has executeTime -1, the others 0. Some records are incomplete on purpose: node 2 is born at
    // two numbers and node 8 moves to two, and neither may count as a position.
    std::string Plots() const override {
        return R"(
storys { storyID: 20 trigger { triggerType: 0 }
  nodeList { nodeID: 1 nodeType: 2 executeTime: 0 operateObject { operateType: 1 objectID: 2001 objectType: 11
    tempID: 100 objectName: "Guard" bornPos: [0, 0, 0] } }
  nodeList { nodeID: 2 nodeType: 2 executeTime: 0 operateObject { operateType: 1 objectID: 2002 objectType: 13
    tempID: 100 bornPos: [5, 5] } }
  nodeList { nodeID: 3 nodeType: 2 executeTime: 0 operateObject { operateType: 1 objectID: 3001 objectType: 101
    objectName: "fx_anim" bornPos: [1, 2, 3] bornDirY: 45 } }
  nodeList { nodeID: 4 nodeType: 3 executeTime: -1 }
  nodeList { nodeID: 5 nodeType: 1 executeTime: 0 executeAct { executorID: 2002 executorType: 0 actionName: ""
    faceDirY: -90 } }
  nodeList { nodeID: 6 nodeType: 1 executeTime: 0 executeAct { executorID: 2001 executorType: 0 actionName: "Attack"
    nextAction: "Run" faceDirY: 90 } }
  nodeList { nodeID: 7 nodeType: 1 executeTime: 0 executeAct { executorID: 2002 executorType: 0 actionName: ""
    move: true moveSpeed: 2 movePos: [4, 0, 0] } }
  nodeList { nodeID: 8 nodeType: 1 executeTime: 0 executeAct { executorID: 2001 executorType: 0 actionName: ""
    move: true moveSpeed: 2 movePos: [1, 1] } }
  nodeList { nodeID: 9 nodeType: 1 executeTime: 0 executeAct { executorID: 3001 executorType: 101 actionName: ""
    move: true moveSpeed: 1 movePos: [1, 2, 5] } }
  nodeList { nodeID: 10 nodeType: 5 executeTime: 0 camareOperate { cameraPos: [1, 2, -6] cameraEula: [10, 180, 0]
    filedView: 30 } }
  nodeList { nodeID: 11 nodeType: 4 executeTime: 0 dialog { dialogType: 1 content: "hello" resPath: "" } }
  nodeList { nodeID: 12 nodeType: 6 executeTime: 0 playVideo { videoUrl: "story_intro" } }
  nodeList { nodeID: 13 nodeType: 8 executeTime: 0 operateUI { openUI: false } }
  nodeList { nodeID: 14 nodeType: 9 executeTime: 0 operateSound { operateType: 1 openSound: false } }
  nodeList { nodeID: 15 nodeType: 9 executeTime: 0 operateSound { operateType: 3
    soundUrl: "Sound/Effect/anim_click.mavo3d" } }
  nodeList { nodeID: 16 nodeType: 7 executeTime: -1 shakeCamare { shakeLevel: 100 shakeTime: 500 } }
  nodeList { nodeID: 17 nodeType: 2 executeTime: -1 operateObject { operateType: 2 objectID: 3001 objectType: 101 } }
  nodeList { nodeID: 18 nodeType: 5 executeTime: -1 camareOperate { opName: "Swing" } }
  nodeList { nodeID: 19 nodeType: 3 executeTime: -1 } }
)";
    }
    // Replaces the one-second prefab that the fixture wrote at the same path. Node 9 alone needs
    // two seconds to move the effect, from z 3 to z 5 at speed 1, so the shorter one would end on
    // the way.
    void WriteContent(const fs::path& content) override {
        // Lasts long enough to be moved and forgotten before it ends.
        Write(content / "Effect" / "fx_anim.mavo3d" / "fx_anim.prefab",
              R"({"name": "fx_anim", "components": [{"type": "UEffectConfig", "fields": {"lifeTime": 10}}]})");
    }
    void SetUp() override {
        AnimStage::SetUp();
        // Set before the manager exists and before the plot asks for a sound, so that requests
        // land in `clips`.
        ServiceLinks::clipLoader = &clips;
        SoundManager::Create();
        bool loaded = false;
        // Loaded ahead of the plot, so that the half second the test gives the "Swing" clip is not
        // spent on loading.
        loader->Load("StoryAni/StoryAni.mavo3d", [&] { loaded = true; });
        ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    }
    // The link points at a member of this fixture and must not outlive it. The sound manager goes
    // at once, while the host is still there, since the base TearDown destroys the harness. It may
    // be null when SetUp stopped early.
    void TearDown() override {
        ServiceLinks::clipLoader = nullptr;
        if (SoundManager* sound = SoundManager::ins()) DestroyImmediate(&sound->sceneObject());
        AnimStage::TearDown();
    }
    PendingClips clips;
    // Null both when the id is not on the stage and when the object is not a FightCharacter, so
    // one check covers the two.
    FightCharacter* Fighter(int id) const { return dynamic_cast<FightCharacter*>(stage->GetObject(id)); }
    void Jump(int node) { SendFromLua("ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", "{ " + std::to_string(node) + " }"); }
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }
    bool LayerShown(const char* name) const { return MainView::ins->GetViewContainer(name)->activeSelf(); }
};

TEST_F(AnimationNodes, EveryKindActsOnTheStage) {
    ASSERT_NE(GameVars::mainCamera.Get(), nullptr);
    // Noted before the plot starts, to show later that node 10 changed only the plot's own camera.
    const float mainField = GameVars::mainCamera->fieldOfView();
    // The notification is handled within the call: the characters and the effect are looked up
    // below without a frame in between.
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(20));
    FightCharacter* guard = Fighter(2001);
    FightCharacter* second = Fighter(2002);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(second, nullptr);
    const int animationLayer = LayerMask::NameToLayer("Animation");
    EXPECT_EQ(guard->sceneObject().layer(), animationLayer);
    EXPECT_EQ(guard->info->name, "Guard");
    EXPECT_TRUE(Near(second->transform().localPosition(), Vector3())) << "two numbers are no position";
    // Plot effects are kept in the pool of AniOperateObjectNode, apart from the characters that
    // GetObject finds.
    EffectThing* effect = AniOperateObjectNode::GetEffect(3001);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(Near(effect->transform().localPosition(), Vector3(1, 2, 3)));
    EXPECT_NEAR(effect->transform().localEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(effect->sceneObject().layer(), animationLayer);
    // This parent decides the effect's end: once forgotten by the pool it still hangs under the
    // stage's things, and goes with them.
    EXPECT_EQ(&effect->transform().parent()->sceneObject(), &stage->m_things->thingContainer->sceneObject());
    // The avatar is not ready when the character is made. "Attack" has to play and give way to
    // "Run" after the jump, so the animator must be there first.
    ASSERT_TRUE(FramesUntil([&] { return guard->avatarControl && guard->avatarControl->mainAnimator(); }));

    // Runs nodes 5 to 16 in one go. The checks up to the next Frames call see what they did before
    // any time passes.
    Jump(5);
    EXPECT_NEAR(second->transform().localEulerAngles().y, 0, 1e-3) << "a negative angle does not turn";
    EXPECT_NEAR(guard->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(guard->curAnimationName(), "Attack");
    // A dialog node shows nothing; this line in the log is its whole effect.
    EXPECT_EQ(Logged(LogLevel::Info, "动画暂时不支持对话，如需支持请联系程序"), 1);
    EXPECT_EQ(modules->requests, std::vector<std::string>{"StoryVideoPlayerUI open"});
    EXPECT_FALSE(LayerShown("UIBaseView"));
    EXPECT_FALSE(LayerShown("UIBaseView2"));
    EXPECT_FALSE(LayerShown("UIPopupView"));
    EXPECT_TRUE(LayerShown("UITopView")) << "the top layer stays";
    EXPECT_FALSE(SoundManager::ins()->AudioSource2D()->enabled());
    // The player is taken when the sound is asked for, so it counts although the clip never
    // arrives.
    ASSERT_EQ(SoundManager::ins()->soundList->Count(), 1) << "the sound plays on a pooled player";
    EXPECT_EQ(clips.asked, std::vector<std::string>{"Sound/Effect/anim_click.mavo3d"}) << "named as given";
    auto* fieldView = AniCamera().GetComponent<CameraFieldView>();
    ASSERT_NE(fieldView, nullptr);
    EXPECT_EQ(fieldView->fieldOfView(), 30);
    EXPECT_NEAR(AniCamera().transform().localEulerAngles().x, 10, 1e-3);
    EXPECT_TRUE(stage->shakeCamera->isShaking);
    // The shake moves the camera over frames, so its offset from (1, 2, -6) can be seen only after
    // some have run.
    Frames(2);
    // The plot's field of view is its own camera's, held there; the game's camera keeps its own.
    EXPECT_EQ(AniCamera().fieldOfView(), 30);
    EXPECT_EQ(GameVars::mainCamera->fieldOfView(), mainField);
    EXPECT_FALSE(Near(AniCamera().transform().localPosition(), Vector3(1, 2, -6))) << "shaken";

    // 75 frames. Node 7 covers 4 units at speed 2 and node 9 covers 2 units at speed 1, so both
    // moves take two seconds and have half a second to spare.
    Seconds(2.5);
    EXPECT_EQ(guard->curAnimationName(), "Run") << "the next action follows the first";
    EXPECT_TRUE(Near(second->transform().localPosition(), Vector3(4, 0, 0)));
    EXPECT_TRUE(Near(guard->transform().localPosition(), Vector3())) << "a move without a target is skipped";
    EXPECT_TRUE(Near(effect->transform().localPosition(), Vector3(1, 2, 5)));
    // The shake ended by its timer and took back exactly what it had added.
    EXPECT_FALSE(stage->shakeCamera->isShaking);
    EXPECT_TRUE(Near(AniCamera().transform().localPosition(), Vector3(1, 2, -6)));

    // Node 17 has operateType 2, which for an effect only drops it from the pool: its object stays
    // active and plays on.
    Jump(17);
    EXPECT_TRUE(Near(AniCamera().transform().localPosition(), Vector3(1, 2, -6))) << "a later stop moves nothing";
    EXPECT_EQ(AniOperateObjectNode::GetEffect(3001), nullptr);
    EXPECT_TRUE(effect->sceneObject().activeInHierarchy()) << "forgotten, it plays on";
    // A handle reads as empty once its object is destroyed, where the plain pointer would dangle.
    // It is taken while the effect still lives, for the last check.
    Handle<EffectThing> forgotten(effect);

    // Camera x was 1 before the clip. Half a second in, it must have left that value but still be
    // on its way, hence a range and not an exact position.
    Jump(18);
    Seconds(0.5);
    const float swung = AniCamera().transform().localPosition().x;
    EXPECT_GT(swung, 2);
    EXPECT_LT(swung, 8);
    // Compared for exact equality after 15 more frames: a clip still running would have moved the
    // camera in that time.
    Jump(19);
    Seconds(0.5);
    EXPECT_EQ(AniCamera().transform().localPosition().x, swung) << "the jump stopped the clip";

    // Node 13 hid this layer and no later node of this plot opens it, so it must still be hidden
    // after the stop. The sample's demo plot, by contrast, shows the UI again itself.
    const bool shown = LayerShown("UIBaseView");
    Send("ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", Value(20));
    EXPECT_EQ(stage->GetObject(2001), nullptr) << "leaving the mode clears the stage";
    EXPECT_EQ(LayerShown("UIBaseView"), shown) << "the end of the plot leaves the layers as they are";
    // Characters are gone from the stage as soon as the plot stops, but the effect's object is
    // given a frame to be destroyed.
    Frames(1);
    EXPECT_FALSE(forgotten) << "a forgotten effect that has not ended goes with the stage it played on";
}

// The plot is started only for its characters 2001 and 2002 and then rests at node 4, so what
// changes from here on comes from the records sent.
TEST_F(AnimationNodes, CharacterRecordsFromTheScripts) {
    Send("ANIMATION_MODULE_START_ANIMATION_WITH_ID", Value(20));
    // Builds a record on hero template 100, born at (2, 0, 3) and facing 180. The operateType
    // values used below are 1 to create, 2 to remove, 3 to create or show, 4 to hide and 5 to
    // show.
    auto record = [](int operateType, int id, int type) {
        auto made = Make<OperateObjectProto>();
        made->operateType = operateType;
        made->objectID = id;
        made->objectType = type;
        made->tempID = 100;
        made->bornPos = {2, 0, 3};
        made->bornDirY = 180;
        return made;
    };
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(4, -1, 11)));
    EXPECT_FALSE(Fighter(2001)->isShow());
    EXPECT_FALSE(Fighter(2002)->isShow()) << "-1 hides every plot character";
    // 2002 was created with objectType 13 and is shown by a record of type 11, so an existing
    // character is found by its id.
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(5, 2002, 11)));
    EXPECT_TRUE(Fighter(2002)->isShow());
    EXPECT_FALSE(Fighter(2001)->isShow());
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(3, 2001, 11)));
    EXPECT_TRUE(Fighter(2001)->isShow()) << "create-or-show shows one that exists";

    // The overlay reports a tap on a plot character to the scripts only.
    stage->OnClickCharacter(2001);
    // Compares all notes since SetUp, so it also proves that nothing before the tap reached the
    // scripts.
    EXPECT_EQ(Notes(), "ANIMATION_CHARACTER_CLICKED 2001");

    // The first number is the player's id and the last of the seven after it is the hair. The
    // second record for 4001 must not replace the first, and 2001 is on the stage already, so one
    // record remains.
    SendFromLua("ANIMATION_MODULE_PLAYER_EQUIP_UPDATE", "{ 4001, 1, 2, 3, 4, 5, 6, 7 }");
    SendFromLua("ANIMATION_MODULE_PLAYER_EQUIP_UPDATE", "{ 4001, 9, 9, 9, 9, 9, 9, 9 }");
    SendFromLua("ANIMATION_MODULE_PLAYER_EQUIP_UPDATE", "{ 2001, 1, 1, 1, 1, 1, 1, 1 }");
    ASSERT_EQ(stage->cacheCharacter.size(), 1u) << "a player on the stage keeps no record";
    EXPECT_EQ(stage->cacheCharacter.at(4001)->hair, 7) << "the first record stays";

    // The same create-or-show type as above, now for an id that is not on the stage, so it creates
    // the character and uses up the cached record.
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(3, 4001, 12)));
    FightCharacter* made = Fighter(4001);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Near(made->transform().localPosition(), Vector3(2, 0, 3)));
    EXPECT_NEAR(made->transform().localEulerAngles().y, 180, 1e-3);
    EXPECT_TRUE(stage->cacheCharacter.empty()) << "made from a record, its appearance is forgotten";

    // Template 999 is not in the hero table, while the next record has a valid template but type
    // 5. Either fault alone must keep the character from being made.
    auto unknown = record(1, 4002, 11);
    unknown->tempID = 999;
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(unknown));
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(1, 4003, 5)));
    EXPECT_EQ(stage->GetObject(4002), nullptr) << "no hero template";
    EXPECT_EQ(stage->GetObject(4003), nullptr) << "not a plot character type";
    Send("ANIMATION_OPERATE_ONE_OBJECT", Value(record(2, 4001, 12)));
    EXPECT_EQ(stage->GetObject(4001), nullptr);

    // No character is made for 4005, so its record can go only by leaving the mode, not by being
    // used.
    SendFromLua("ANIMATION_MODULE_PLAYER_EQUIP_UPDATE", "{ 4005, 1, 2, 3, 4, 5, 6, 7 }");
    Send("ANIMATION_MODULE_QUIT_ANIMATION");
    EXPECT_TRUE(stage->cacheCharacter.empty());
}

}  // namespace
}  // namespace mavo::testing
