// The sample's two plot demos in the started game: the real start-up with the setting "demo"
// naming them, the module table of the package, the map the story demo enters and the
// screens the plots open. What the player would see is watched frame by frame; what story
// mode leaves behind is checked at the end.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "character/fight_character.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "core/main_view.h"
#include "harness.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/mvc/mediator.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_sprite.h"
#include "scene/main_city_module.h"
#include "story/ani_node_actions.h"
#include "story/animation_module.h"
#include "story/story_city_module.h"
#include "story/story_module_logic.h"
#include "story/story_node_actions.h"
#include "story/story_shake_camera.h"
#include "story/story_things_container.h"
#include "ui/ui_video_player.h"

namespace mavo::testing {
namespace {

/// Hears facade notifications by name, in order, with their bodies ("name body").
class Ear : public mvc::SimpleMediator {
public:
    explicit Ear(std::vector<std::string> names) : mvc::SimpleMediator("StartedGameEar"), names_(std::move(names)) {}
    std::vector<std::string> ListNotificationInterests() const override { return names_; }
    void HandleNotification(const mvc::Notification& notification) override {
        const Value& body = notification.Body();
        const std::string name(notification.Name());
        heard.push_back(name + (body.IsNull() ? "" : " " + body.ToString()));
        if (onHeard) onHeard(name, body);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& h : heard) n += h == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> heard;
    std::function<void(const std::string&, const Value&)> onHeard;

private:
    std::vector<std::string> names_;
};

class StartedGame : public ::testing::Test {
protected:
    void Boot(const std::string& demo) {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
            if (size_t at = line.find(kExecuted); at != std::string::npos)
                executed.push_back(std::stoi(line.substr(at + kExecuted.size())));
        });
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
                                         std::vector<std::string>{"demo=" + demo});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        Log::SetFilter(LogLevel::Info);
    }
    void TearDown() override {
        if (ear) AppFacade::instance()->RemoveMediator(ear->MediatorName());
        LogEnableVars::enableAnimationModule = false;
        game.reset();
        Log::SetSink(nullptr);
    }
    void Listen(std::vector<std::string> names) {
        ear = Make<Ear>(std::move(names));
        AppFacade::instance()->RegisterMediator(ear);
    }
    /// Frames until `done`, looking at every frame.
    bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& look) {
        for (int frame = 0; !done(); ++frame) {
            if (frame >= kLoadFrames) return false;
            game->Frames(1);
            look();
        }
        return true;
    }
    bool Lua(const std::string& expression) {
        if (!LuaState::Main()) throw std::runtime_error("the game's Lua state is gone:" + Errors());
        return game->LuaText("tostring(" + expression + ")") == "true";
    }
    /// A camera's culling mask; 0 for a camera the game has not got.
    static int MaskOf(const Handle<Camera>& camera) { return camera ? camera->cullingMask : 0; }
    static bool Shown(const char* name) { return MainView::ins && MainView::ins->CheckUIIsShow(name); }
    static bool LayerShown(const char* name) { return MainView::ins->GetViewContainer(name)->activeSelf(); }
    std::string Errors() const {
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        return all;
    }

    static constexpr std::string_view kExecuted = "Animation 执行节点 id : ";
    std::unique_ptr<Harness> game;
    Ref<Ear> ear;
    std::vector<std::string> errors;
    std::vector<int> executed;
};

TEST_F(StartedGame, TheStoryDemoPlaysItsCutSceneToItsEndThenSkipsItAndLeavesTheMapAsItWas) {
    Boot("story");
    Listen({"MAP_SCENE_ENTER_STORY_MODULE", "STORY_PLAY_START_WITH_STORYID", "STORY_PLAY_END_WITH_STORYID",
            "STORY_OPERATE_NOTICECONST_LUA"});
    // What the cameras looked like just before story mode took them.
    int mask = 0, fightMask = 0;
    Quaternion rotation;
    Vector3 position;
    ear->onHeard = [&](const std::string& name, const Value& body) {
        if (name != "MAP_SCENE_ENTER_STORY_MODULE" || !body.ToBool() || ear->Count(name + " True") != 1) return;
        mask = GameVars::mainCamera->cullingMask;
        fightMask = MaskOf(GameVars::fightCamera);
        rotation = GameVars::mainCamera->transform().localRotation();
        position = GameVars::mainCamera->transform().localPosition();
    };

    // The scripts find plot characters in the story stage's own registry, only while they stand.
    EXPECT_TRUE(Lua("SceneCharacterInfoToLua.GetStoryCharacter(11) == nil"));
    bool scriptsSawActor = false;

    std::set<std::string> screens;
    bool actors = false, effect = false, shake = false, uiHidden = false, movie = false;
    // The text screen's backdrop as it is drawn in the frame the screen opens.
    float backdropAtOpen = -1;
    auto look = [&] {
        if (backdropAtOpen < 0 && Shown("StoryBlackScreenUI"))
            if (SceneObject* screen = SceneObject::Find("StoryBlackScreenUI"))
                if (Transform* part = screen->transform().Find("Sprite_BgUp"))
                    if (auto* sprite = part->sceneObject().GetComponent<UISprite>()) backdropAtOpen = sprite->color().a;
        for (const char* screen : {"StoryMuBuDialogUI", "StoryBlackScreenUI", "StoryEyesBlinkUI", "StoryVideoPlayerUI",
                                   "StoryOperateAnimatorUI"})
            if (Shown(screen)) screens.insert(screen);
        StoryCityModule* stage = StoryCityModule::ins.Get();
        if (!stage) return;
        actors = actors || (stage->GetObject(11) && stage->GetObject(12));
        if (stage->GetObject(11) && !scriptsSawActor)
            scriptsSawActor = Lua("SceneCharacterInfoToLua.GetStoryCharacter(11) ~= nil");
        effect = effect || OperateObjectNode::GetEffect(2147483647);
        shake = shake || stage->shakeCamera->isShaking;
        uiHidden = uiHidden || (StoryModuleLogic::ins().isRuning() && !LayerShown("UIBaseView"));
        if (SceneObject* video = SceneObject::Find("StoryVideoPlayerUI"))
            if (Transform* part = video->transform().Find("UIVideoPlayer"))
                if (auto* player = part->sceneObject().GetComponent<UIVideoPlayer>())
                    if (UITexture* shown = player->targetRenderTexture.Get())
                        movie = movie || (shown->enabled() && shown->mainTexture());
    };
    ASSERT_TRUE(FramesUntil([&] { return Lua("#require('demos.story').runs == 2"); }, look)) << Errors();

    EXPECT_EQ(game->LuaText("table.concat(require('demos.story').runs, ', ')"), "to its end, skipped");
    EXPECT_EQ(ear->Count("STORY_PLAY_START_WITH_STORYID 9001"), 2);
    EXPECT_EQ(ear->Count("STORY_PLAY_END_WITH_STORYID 9001"), 2);
    EXPECT_EQ(ear->Count("STORY_OPERATE_NOTICECONST_LUA"), 1) << "the skipped play never got there";
    EXPECT_EQ(ear->Count("MAP_SCENE_ENTER_STORY_MODULE False"), 2);
    EXPECT_TRUE(actors && effect && shake && uiHidden);
    EXPECT_TRUE(scriptsSawActor) << "the scripts found the plot's actor while it stood";
    EXPECT_TRUE(Lua("SceneCharacterInfoToLua.GetStoryCharacter(11) == nil"));
    EXPECT_TRUE(movie) << "the story movie played on the screen's texture";
    EXPECT_EQ(backdropAtOpen, 0.0f) << "the text screen fades in from clear, with no frame at full strength first";
    EXPECT_EQ(screens, (std::set<std::string>{"StoryMuBuDialogUI", "StoryBlackScreenUI", "StoryEyesBlinkUI",
                                              "StoryVideoPlayerUI", "StoryOperateAnimatorUI"}));
    EXPECT_EQ(game->LuaText("require('story.screens').MuBu.lines[1]"), "Aria : Did you hear that?");

    // Story mode is left: the map is still entered and its characters shown, the stage and
    // the story layer are empty, the UI is back and the cameras see what they saw.
    ASSERT_NE(MainCityModule::instance.Get(), nullptr);
    EXPECT_EQ(MainCityModule::instance->mapId, 9201);
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
    EXPECT_EQ(StoryCityModule::ins->ThingsContainer()->dicCharacters.Count(), 0);
    EXPECT_EQ(OperateObjectNode::GetEffect(2147483647), nullptr);
    for (const char* name : {"UIBaseView", "UIBaseView2", "UIPopupView", "UITopView"})
        EXPECT_TRUE(LayerShown(name)) << name;
    for (const char* screen : {"StoryMuBuDialogUI", "StoryBlackScreenUI", "StoryEyesBlinkUI", "StoryVideoPlayerUI",
                               "StoryOperateAnimatorUI"})
        EXPECT_FALSE(Shown(screen)) << screen;
    // Leaving story mode takes the plot's layers and the ground from the main camera and
    // gives the fighters, their effects and the ground back to the fight camera, which draws
    // them in the game: both cameras see what they saw, and the ground is drawn.
    auto bit = [](const char* layer) { return 1 << LayerMask::NameToLayer(layer); };
    EXPECT_EQ(GameVars::mainCamera->cullingMask, mask);
    EXPECT_EQ(MaskOf(GameVars::fightCamera), fightMask);
    ASSERT_NE(GameVars::fightCamera.Get(), nullptr);
    EXPECT_TRUE(GameVars::fightCamera->IsActiveAndEnabled());
    const auto& stack = GameVars::mainCamera->cameraStack();
    EXPECT_TRUE(!stack.empty() && stack.front().Get() == GameVars::fightCamera.Get())
        << "the fight camera draws over the main camera's picture";
    EXPECT_TRUE(fightMask & bit("Ground"));
    EXPECT_FALSE(GameVars::mainCamera->renderPostProcessing);
    EXPECT_LT((GameVars::mainCamera->transform().localPosition() - position).Magnitude(), 1e-4f)
        << "the plot that shook puts back the pose from before it";
    EXPECT_NEAR(Quaternion::Angle(GameVars::mainCamera->transform().localRotation(), rotation), 0, 1e-3);
    EXPECT_EQ(Preferences::GetInt("_finishStoryId"), 9001);
    EXPECT_TRUE(errors.empty()) << Errors();
}

TEST_F(StartedGame, TheAnimationDemoWaitsForItsJumpLoopsAndEndsWithTheStageCleared) {
    LogEnableVars::enableAnimationModule = true;
    Boot("story_anim");
    EXPECT_TRUE(Lua("SceneCharacterInfoToLua.GetAniCharacter(501) == nil"));
    AnimationModule* stage = nullptr;
    bool cameraOn = false, bothActors = false, attacked = false, uiHiddenTopKept = false,
         scriptsSawActor = false;
    auto look = [&] {
        // The demo plays as its menu entry does, which asks for a second play once the first
        // ends; this follows one play to its end.
        game->Lua("local demo = package.loaded['demos.story_anim'] if demo then demo.playOn = false end");
        stage = AnimationModule::ins.Get();
        if (!stage) return;
        cameraOn = cameraOn || stage->camera()->enabled();
        bothActors = bothActors || (stage->GetObject(501) && stage->GetObject(502));
        if (stage->GetObject(501) && !scriptsSawActor)
            scriptsSawActor = Lua("SceneCharacterInfoToLua.GetAniCharacter(501) ~= nil");
        if (auto* guard = dynamic_cast<FightCharacter*>(stage->GetObject(501)))
            attacked = attacked || guard->curAnimationName() == "Attack";
        uiHiddenTopKept = uiHiddenTopKept || (!LayerShown("UIBaseView") && LayerShown("UITopView"));
    };
    // The plot waits at its node of negative time until the demo jumps on.
    ASSERT_TRUE(FramesUntil([&] { return !executed.empty() && executed.back() == 11; }, look)) << Errors();
    game->Frames(30);
    EXPECT_EQ(executed.back(), 11) << "the plot waits for the scripts";
    EXPECT_FALSE(Lua("require('demos.story_anim').Jumped()"));
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->sceneObject().transform().parent(), nullptr) << "the module framework placed the stage";
    EXPECT_LT(Vector3::Distance(stage->GetObject(502)->transform().localPosition(), Vector3(-0.9f, 0, -6)), 1e-3f)
        << "Aria paced and came back";
    EXPECT_NEAR(stage->GetObject(501)->transform().localEulerAngles().y, 210, 1e-3);
    EXPECT_LT(Vector3::Distance(stage->camera()->transform().localPosition(), Vector3(0, 1.6f, -16)), 1e-3f)
        << "the shake took itself back";

    ASSERT_TRUE(FramesUntil([&] { return Lua("require('demos.story_anim').Ended() == 1001"); }, look)) << Errors();
    EXPECT_EQ(executed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6, 7, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_TRUE(cameraOn && bothActors && attacked && uiHiddenTopKept);
    EXPECT_TRUE(scriptsSawActor) << "the scripts found the plot's guard while it stood";
    EXPECT_TRUE(Lua("SceneCharacterInfoToLua.GetAniCharacter(501) == nil"));
    // Only the plot's own camera draws its stage: the game's camera would see it from elsewhere.
    EXPECT_EQ(GameVars::mainCamera->cullingMask & (1 << LayerMask::NameToLayer("Animation")), 0);
    EXPECT_TRUE(Lua("require('demos.story_anim').Jumped()"));
    EXPECT_TRUE(LayerShown("UIBaseView")) << "the plot showed the UI again";
    EXPECT_FALSE(stage->camera()->enabled()) << "the mode is left";
    EXPECT_EQ(stage->GetObject(501), nullptr);
    EXPECT_TRUE(AniOperateObjectNode::pool().empty());
    EXPECT_TRUE(errors.empty()) << Errors();
}

}  // namespace
}  // namespace mavo::testing
