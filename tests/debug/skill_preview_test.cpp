// The skill preview as a developer opens it: the sample booted into its editor scene, the
// first line-up placed by the panel, and a skill played on it from a button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "battle/damage_tips.h"
#include "battle/damage_tips_manager.h"
#include "battle/fight_control.h"
#include "battle/fight_data.h"
#include "battle/game_scene_mgr.h"
#include "character/fight_character.h"
#include "character/fighter_kinds.h"
#include "core/app_facade.h"
#include "debug/skill_control_ui.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "developer_scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

class SkillPreviewTest : public DeveloperScene {
protected:
    void SetUp() override {
        Boot("SkillPreview");
        if (HasFatalFailure()) return;
        SceneObject* object = SceneObject::Find("SkillPreview");
        ASSERT_TRUE(object);
        panel = object->GetComponent<SkillControlUI>();
        ASSERT_TRUE(panel);
    }
    bool FramesUntil(const std::function<bool()>& done) { return mavo::testing::FramesUntil(*game, done); }
    /// The map is entered off the main thread; the panel's own first line-up may come before
    /// it when frames run faster than the clock, so the test presses the button as a
    /// developer would.
    void ShowFirstLineUp() {
        ASSERT_TRUE(FramesUntil([] {
            return MainCityModule::instance &&
                   dynamic_cast<EditorSceneLogic*>(MainCityModule::instance->sceneLogic.Get());
        })) << "the editor scene enters its map";
        Click("btnArmy1");
        ASSERT_TRUE(FramesUntil([&] { return panel->CurArmyIndex() == 1 && SkillControlUI::OwnFighter(); }));
    }
    void Click(const std::string& name) {
        // Hidden buttons are still there: the panel shows them only once the camera has moved.
        Transform* found = panel->transform().Find(name);
        ASSERT_TRUE(found) << name;
        SceneObject* button = &found->sceneObject();
        UIEventListener::Get(*button).onClick(button);
    }

    /// The pixel column of a world point on the screen.
    static float ScreenX(Vector3 world) { return GameVars::mainCamera->WorldToScreenPoint(world).x; }
    /// The shown numbers of one fighter, with their pixel columns.
    static std::vector<std::pair<std::string, float>> NumbersOver(uint32_t fighterId) {
        std::vector<std::pair<std::string, float>> shown;
        if (!DamageTipsManager::HasInstance()) return shown;
        DamageTipsManager& numbers = DamageTipsManager::ins();
        for (const Handle<DamageTips>& tips : numbers.activeList) {
            if (!tips || tips->ownerID != fighterId || !tips->label || !tips->label->sceneObject().activeInHierarchy())
                continue;
            Vector3 at = numbers.uiCamera->WorldToScreenPoint(tips->label->transform().position());
            shown.emplace_back(tips->label->text(), at.x);
        }
        return shown;
    }

    /// The effects of the given key playing on a fighter.
    static int EffectsOn(uint32_t fighterId, const std::string& key) {
        auto* fighter = static_cast<BaseCharacter*>(FightControl::GetFightRole(fighterId));
        int count = 0;
        for (const Handle<EffectThing>& effect : EffectManager::ins().activeEffectList) {
            if (effect && effect->owner() == static_cast<IBaseThing*>(fighter) &&
                effect->GetCacheKey().find(key) != std::string::npos)
                ++count;
        }
        return count;
    }

    SkillControlUI* panel = nullptr;
};

TEST_F(SkillPreviewTest, ALineUpButtonPlacesItsFightersAndASkillButtonPlaysItsSkill) {
    ShowFirstLineUp();

    // The own fighter and its three foes stand on the preview's ground where the line-up puts
    // them, facing each other.
    const RolesInfo& lineUp = panel->armyInfoList.front();
    ASSERT_EQ(lineUp.targetInfoList.size(), 3u);
    std::vector<RoleInfo> roles{lineUp.selfInfo};
    roles.insert(roles.end(), lineUp.targetInfoList.begin(), lineUp.targetInfoList.end());
    game->Frames(5);
    for (const RoleInfo& role : roles) {
        FightCharacter* fighter = FightControl::GetFightRole(uint32_t(role.roleId));
        ASSERT_TRUE(fighter) << role.roleId;
        Vector3 at = fighter->transform().position();
        EXPECT_NEAR(at.x, role.position.x, 0.05f) << role.roleId;
        EXPECT_NEAR(at.z, role.position.z, 0.05f) << role.roleId;
        EXPECT_NEAR(at.y, 0.0f, 0.2f) << role.roleId << " stands on the ground";
        float yaw = fighter->transform().eulerAngles().y;
        EXPECT_NEAR(yaw, role.roleId == 10000 ? 90.0f : 270.0f, 0.5f) << role.roleId;
        float x = ScreenX(at);
        EXPECT_TRUE(x > 0 && x < float(Screen::width())) << role.roleId << " is framed: " << x;
    }

    // The buttons show 2 s after the camera started; the models load off the main thread.
    ASSERT_TRUE(FramesUntil([&] { return panel->btnSkill1 && panel->btnSkill1->activeSelf(); }));
    game->Frames(60);
    Click("btnSkill1");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Info, "FightData.playID : 7201"), 1);
    game->Frames(3);
    EXPECT_EQ(SkillControlUI::OwnFighter()->curAnimationName(), "Attack") << "the caster strikes";
    // The first foe takes its first hit at 0.2 s and flinches.
    FightCharacter* first = FightControl::GetFightRole(uint32_t(lineUp.targetInfoList.front().roleId));
    bool flinched = false;
    for (int frame = 3; frame < 20; ++frame) {
        game->Frames(1);
        flinched = flinched || first->curAnimationName() == "Hurt";
    }
    EXPECT_TRUE(flinched) << "a hit foe plays its hurt animation";

    // Every foe is hit: its share of the change shows over it as a number.
    for (const RoleInfo& foe : lineUp.targetInfoList) {
        auto numbers = NumbersOver(uint32_t(foe.roleId));
        ASSERT_FALSE(numbers.empty()) << "no number over " << foe.roleId;
        float over = ScreenX(FightControl::GetFightRole(uint32_t(foe.roleId))->transform().position());
        for (const auto& [text, x] : numbers) {
            EXPECT_EQ(text, "-40") << "a third of the scene's -120 per hit";
            EXPECT_NEAR(x, over, 90.0f) << "the number of " << foe.roleId << " stands over it";
        }
    }
    EXPECT_TRUE(NumbersOver(10000).empty()) << "the caster is not hit";

    RenderPipeline::Instance().RenderFrame();
    const fs::path shot = mavo::testing::ProcessScratch() / "preview.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "skill_preview.png", fs::copy_options::overwrite_existing);
    fs::remove(shot);

    // The easy variant plays the second play id of the skill's row.
    EXPECT_FALSE(panel->spEasy) << "the scene's sprite starts the normal variant";
    Click("btnSkillType");
    EXPECT_TRUE(panel->spEasy);
    Click("btnSkill1");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Info, "FightData.playID : 1001"), 1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "当前"), 0) << "no missing fighter, skill or pause time";
}

// Whether the panel's own turn or the scripts' comes first depends on how fast the start-up
// and the map load are; either way the preview opens on its first line-up.
TEST_F(SkillPreviewTest, ThePreviewOpensOnItsFirstLineUp) {
    ASSERT_TRUE(FramesUntil([&] { return panel->CurArmyIndex() == 1 && SkillControlUI::OwnFighter(); }));
    for (uint32_t foe : {10001u, 10002u, 10003u}) EXPECT_TRUE(FightControl::GetFightRole(foe)) << foe;
}

TEST_F(SkillPreviewTest, ALineUpButtonBeyondTheLineUpsChangesNothing) {
    ShowFirstLineUp();
    Click("btnArmy2");
    EXPECT_EQ(panel->CurArmyIndex(), 2);
    Click("btnArmy5");
    EXPECT_EQ(panel->CurArmyIndex(), 2) << "the scene has two line-ups";
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "数组越界"), 1);
}

TEST_F(SkillPreviewTest, TheSpeedButtonStepsTheFightSpeedThatCastsPlayAt) {
    ShowFirstLineUp();
    ASSERT_TRUE(FramesUntil([&] { return panel->btnSpeed && panel->btnSpeed->activeSelf(); }));
    UILabel* caption = panel->btnSpeed->transform().GetChild(0).sceneObject().GetComponent<UILabel>();
    ASSERT_TRUE(caption);
    const std::pair<float, const char*> steps[] = {{1.25f, "速度1.25"}, {1.5f, "速度1.5"}, {0.5f, "速度0.5"}, {1.0f, "速度1"}};
    for (const auto& [speed, text] : steps) {
        Click("btnSpeed");
        EXPECT_EQ(GameSceneMgr::fightSpeed, speed);
        EXPECT_EQ(caption->text(), text);
        Click("btnSkill2");
        EXPECT_EQ(panel->fightData->actOutSpeed, speed) << "the cast plays at the fight speed";
    }
}

// The panel sees a presented hit when the scripts pass the notice on to the facade: the
// skill's buff then shows on its target with the scene's hurt tip over it, unless every cast
// already brings its own hits.
TEST_F(SkillPreviewTest, AHitPassedOnShowsTheSkillsBuffAndTipUnlessCastsBringTheirOwnHits) {
    ShowFirstLineUp();
    ASSERT_TRUE(FramesUntil([&] { return panel->btnSkill1 && panel->btnSkill1->activeSelf(); }));
    panel->specialTipWorld = "破甲";
    panel->specialHurtType = 3;
    const uint32_t foe = 10001;
    auto tips = [&] {
        int count = 0;
        for (const auto& [text, x] : NumbersOver(foe)) count += text.find("破甲") != std::string::npos;
        return count;
    };
    for (bool ownHits : {true, false}) {
        SCOPED_TRACE(ownHits ? "casts bring their own hits" : "the scripts' hits");
        panel->isShowNormalHit = ownHits;
        Click("btnSkill1");  // its row gives its foe the buff 501, whose first real effect is the aura
        const int auras = EffectsOn(foe, "fx_aura");
        const int shown = tips();
        AppFacade::instance()->SendNotification("FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA");
        game->Frames(2);
        EXPECT_EQ(EffectsOn(foe, "fx_aura"), auras + (ownHits ? 0 : 1));
        EXPECT_EQ(EffectsOn(foe, "fx_flash"), 0) << "one effect per buff";
        EXPECT_EQ(tips(), shown + (ownHits ? 0 : 1));
    }
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "特效未找到"), 0);
}

// The action panel plays a list of animations on the own fighter with its buttons hidden, and a
// cast that stops at an error leaves them hidden until a later cast finishes.
TEST_F(SkillPreviewTest, TheActionPanelHidesItsButtonsWhileItsListOrACastPlays) {
    ShowFirstLineUp();
    Ref<SceneObject> host = SceneObject::Create("ActionPanel");
    Ref<SceneObject> node = SceneObject::Create("btnNode");
    node->transform().SetParent(&host->transform(), false);
    auto& actions = host->AddComponent<SkillActionControlUI>();
    actions.armyInfoList = panel->armyInfoList;
    actions.curArmyIndex = 1;
    actions.skillIds = {1002};
    actions.actionList = {{{"Attack", "Hurt"}}};
    DummyCharacter* own = SkillControlUI::OwnFighter();

    actions.OnClickBtnAction(0);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(own->curAnimationName(), "Attack");
    ASSERT_TRUE(FramesUntil([&] { return own->curAnimationName() == "Hurt"; })) << "the second follows the first";
    EXPECT_FALSE(node->activeSelf());
    ASSERT_TRUE(FramesUntil([&] { return node->activeSelf(); })) << "shown again after the last";

    actions.PlaySkill(4242);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "当前技能找不到，技能typeId:4242"), 1);
    game->Frames(45);
    EXPECT_FALSE(node->activeSelf()) << "a cast that stopped at its error shows nothing again";
    actions.PlaySkill(1002);
    ASSERT_TRUE(FramesUntil([&] { return node->activeSelf(); })) << "the next cast's end shows them";
}

}  // namespace
}  // namespace mavo::testing
