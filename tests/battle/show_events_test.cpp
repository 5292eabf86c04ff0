// The presentation, screen and model events, played in casts from scripts: who is hidden
// and for how long, where effects go, the curtain's timing, the cut-in's wait and run-ahead,
// what the fight screen is told, and the temporary fighter's ids and life.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/fight_control.h"
#include "battle/game_scene_mgr.h"
#include "battle/records/fight_config_schemas.h"
#include "battle/skill_video_player_ui.h"
#include "character/fight_character.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/module_params.h"
#include "core/module_work_mediator.h"
#include "effects/effect_container.h"
#include "effects/effect_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/media/video_player.h"
#include "platform/mvc/mediator.h"
#include "platform/records/record.h"
#include "platform/records/record_schemas.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"
#include "show_world.h"
#include "ui/ui_storage.h"
#include "ui/ui_video_player.h"

namespace mavo::testing {
namespace {

/// Records every window request of the fight: "NAME open" or "NAME close".
class WindowDesk final : public mvc::SimpleMediator {
public:
    WindowDesk() : mvc::SimpleMediator("ShowWindowDesk") {}
    std::vector<std::string> ListNotificationInterests() const override { return {"HANDLE_MODULE"}; }
    // The body is checked by its type, so a HANDLE_MODULE notice that carries anything else than
    // ModuleParams leaves the record as it was. An action other than act_Open is written down as a
    // close.
    void HandleNotification(const mvc::Notification& notification) override {
        if (auto* params = notification.Body().As<ModuleParams>()) {
            requests +=
                params->moduleName + (params->action == ModuleParams::act_Open ? " open " : " close ");
        }
    }
    // Requests in the order of their arrival, each followed by a space, which is why the expected
    // strings end in one. They pile up until a test clears them.
    std::string requests;
};

// Fighter 1 on side 1 is the usual launcher, 7 on side 2 its target, and 8, also on side 2, the
// bystander that a TargetCast leaves out.
class ShowEvents : public ShowWorld {
protected:
    // The base world comes first, then what the events need. A failed preload leaves this method
    // at once, and gtest then skips the test's body, so no test runs on half a setup.
    void SetUp() override {
        ShowWorld::SetUp();
        ConfigManager::CreateConfigDicCache("herotemplate", "id", "ConfigData.DB_herotemplate");
        // Loaded ahead, so that effects are whole when they are placed.
        ASSERT_TRUE(Preload("Effect/show/fx_ring.mavo3d"));
        // The desk stands in for the start-up's module work, which would open real windows.
        AppFacade::instance()->RemoveMediator(ModuleWorkMediator::name);
        // The fixture keeps its own reference, so that tests can read the requests directly. A new
        // desk for each test starts with an empty record.
        desk = Make<WindowDesk>();
        AppFacade::instance()->RegisterMediator(desk);
        // TargetCast gives each cast the same target, 7, and the same target point (0, 0, 5).
        // Without a second argument fighter 1 launches; with 7 as launcher, that fighter is also
        // its own target.
        Lua(R"(
            Fighter(1, 1, 0, 0) Fighter(7, 2, 3, 0) Fighter(8, 2, 3, 3)
            function TargetCast(playID, launcher)
                return Cast(launcher or 1, playID, function(d)
                    d:AddTarget(7, false)
                    d.targetId = 7
                    d.tPosition = Engine.Vector3(0, 0, 5)
                end)
            end
        )");
    }
    // The role is used without a null check, so ask only about fighters that are in the scene.
    static bool Shown(uint32_t id) { return FightControl::GetFightRole(id)->isAvatarShow(); }
    /// The seconds until the cast's end notice, or -1 within `limit`.
    double SecondsUntilEnd(double limit) {
        // The time is counted after each step, so the result is exact to one step. Only "END:"
        // counts: a cast that was stopped instead runs to the limit.
        for (double t = step_; t <= limit; t += step_) {
            Step();
            if (Notices().find("END:") != std::string::npos) return t;
        }
        // Both callers put a positive lower bound on the result, so a cast that never ended fails
        // there as well.
        return -1;
    }

    Ref<WindowDesk> desk;
};

TEST_F(ShowEvents, TheFilterHidesEveryoneOutsideTheCastForItsDuration) {
    Lua("TargetCast(61001)");
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(7));
    EXPECT_FALSE(Shown(8)) << "neither the launcher nor a target";
    // The two checks, at 0.9 s and 1.1 s, close in on a filter of one second with a margin of 0.1
    // s on either side.
    Seconds(0.9);
    EXPECT_FALSE(Shown(8));
    Seconds(0.2);
    EXPECT_TRUE(Shown(8));
}

TEST_F(ShowEvents, TheLauncherEventRestoresTheLaunchersEarlierLook) {
    // The launcher starts hidden here and shown in the second half. Only the two together tell
    // restoring the earlier look from simply turning the record's value round when the event ends.
    FightControl::GetFightRole(1)->SetIsAvatarShowFight(false);
    Lua("TargetCast(61002)");
    Seconds(0.6);
    EXPECT_FALSE(Shown(1)) << "it was hidden before, so it stays hidden, not the opposite of the record";
    FightControl::GetFightRole(1)->SetIsAvatarShowFight(true);
    FightControl::GetFightRole(1)->SetIsAvatarShowUniversal(true);
    Lua("TargetCast(61002)");
    EXPECT_FALSE(Shown(1));
    Seconds(0.6);
    EXPECT_TRUE(Shown(1));
}

TEST_F(ShowEvents, EffectsGoOnEveryTargetAMissingOneAtTheTargetPoint) {
    // The list may already hold effects, so the test compares against this count and not against a
    // fixed number.
    const size_t before = EffectManager::ins().activeEffectList.size();
    Lua(R"(
        Cast(1, 61010, function(d)
            d:AddTarget(7, false) d:AddTarget(99, false) d:AddTarget(8, false)
            d.tPosition = Engine.Vector3(0, 0, 5)
        end)
    )");
    EXPECT_EQ(EffectManager::ins().activeEffectList.size(), before + 3);
    int atPoint = 0;
    // Entries can be empty, hence the check before use. Fighters 7 and 8 stand at x = 3, at least
    // 3 units from the target point at x = 0, so only the effect for the missing 99 can fall
    // within 0.01 of it.
    for (const auto& effect : EffectManager::ins().activeEffectList) {
        if (effect && effect->ownerID() == 1 &&
            Vector3::Distance(effect->transform().position(), {0, 0, 5}) < 0.01f)
            ++atPoint;
    }
    EXPECT_EQ(atPoint, 1) << "the target that left the scene gets its effect at the target point";
}

TEST_F(ShowEvents, OnlyTheCastersAttachedEffectBelongsToTheCastAndLoopingIgnoresTheLife) {
    Lua("TargetCast(61011)");
    int loops = 0, timed = 0;
    for (const auto& effect : EffectManager::ins().activeEffectList) {
        if (!effect || !effect->sceneObject().activeSelf()) continue;
        if (effect->isLoop && effect->maxLifeTime == 0) ++loops;
        if (!effect->isLoop && effect->maxLifeTime == 2) ++timed;
    }
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(timed, 1);
    Seconds(0.3);  // the cast ends: its own effects go back to the pool
    // From here the variable counts every active effect, looping or not: two before the end of the
    // cast, one after it. The check for activeSelf is needed because a pooled effect may still
    // stand in the list.
    loops = 0;
    for (const auto& effect : EffectManager::ins().activeEffectList)
        loops += effect && effect->sceneObject().activeSelf();
    EXPECT_EQ(loops, 1) << "the target's effect lives on; the caster's ended with the cast";

    // Hiding the launcher before the same cast must leave the list's size unchanged, even though
    // the target is still visible.
    FightControl::GetFightRole(1)->SetIsShow(false);
    const size_t before = EffectManager::ins().activeEffectList.size();
    Lua("TargetCast(61011)");
    EXPECT_EQ(EffectManager::ins().activeEffectList.size(), before) << "a hidden launcher makes no effect";
}

TEST_F(ShowEvents, TheCurtainFallsHoldsAndLiftsAndIsReusedByTheNextCast) {
    Lua("TargetCast(61020)");
    Transform& camera = GameVars::fightCamera->transform();
    // This has to stop the test on failure, since the next line takes child 0. The references to
    // the curtain and its material serve the second cast too, which works because the object is
    // kept.
    ASSERT_EQ(camera.childCount(), 1);
    SceneObject& curtain = camera.GetChild(0).sceneObject();
    EXPECT_EQ(curtain.name(), "Curtain");
    Material* material = curtain.GetComponent<Renderer>()->material();
    Seconds(0.3);
    EXPECT_NEAR(material->GetColor("_Color").a, 0.7f, 0.01f) << "always 0.7, whatever the record's alpha";
    EXPECT_TRUE(curtain.activeSelf());
    Seconds(0.5);  // 0.8 s: fading out since 0.7 s
    EXPECT_LT(material->GetColor("_Color").a, 0.7f);
    Seconds(0.3);
    EXPECT_FALSE(curtain.activeSelf());

    Lua("TargetCast(61020)");
    EXPECT_EQ(camera.childCount(), 1) << "the curtain object is kept for later casts";
    EXPECT_TRUE(curtain.activeSelf());
    // At 0.5 s the curtain is still holding, as its fade starts only at 0.7 s. That it is gone
    // right after the interrupt is therefore the work of the stop and not of its own timing.
    Seconds(0.5);
    Lua("SceneCharacterInfoToLua.GetFightCharacter(1).skillControl:TryInterruptSkill()");
    EXPECT_FALSE(curtain.activeSelf()) << "a cut-off curtain event hides it at once";
}

TEST_F(ShowEvents, ASkippedCutInEndsAtOnceAndTheCastRunsAheadToItsLongestWait) {
    Lua("TargetCast(61030)");
    EXPECT_EQ(desk->requests, "SkillVideoPlayerUI open ");
    Seconds(1);
    // The flag is static and shared by all casts, so one left set would also reach a later cut-in.
    GameSceneMgr::isSkipCG = true;  // the window's close button
    // Counted from the skip, not from the start of the cast. The limit of 6 s lies beyond the 4.5
    // s of a cast without run-ahead, so such a cast would report its real time and fail the upper
    // bound.
    const double end = SecondsUntilEnd(6);
    // Without the run-ahead the cast would end 4.5 s after the cut-in; 4 s of it are skipped.
    EXPECT_GT(end, 0.4);
    EXPECT_LT(end, 1.6);
    EXPECT_FALSE(GameSceneMgr::isSkipCG) << "the event clears the flag it consumed";
}

TEST_F(ShowEvents, ACutInWhoseWindowIsGoneEndsAfterItsShortestWait) {
    Lua("TargetCast(61030)");
    // No window is shown here, so the wait ends at 2 s and the cast runs 3 s ahead.
    const double end = SecondsUntilEnd(8);
    // The 2 s of waiting plus the 3 s run ahead make the longest wait of 5 s, which leaves about
    // 0.5 s to play: an end near 2.5 s. Without the run-ahead it would come near 5.5 s, above the
    // upper bound.
    EXPECT_GT(end, 2.4);
    EXPECT_LT(end, 4.2);
}

TEST_F(ShowEvents, TheFightScreenIsToldOfTheCutInThePortraitAndTheDialog) {
    // The handler is in place before the cast, so that a notice sent while the cast starts is
    // caught too. Heads collects the first value of each body: false at the start, then true
    // between 1.1 s and 1.6 s.
    Lua(R"(
        Heads = {}
        Handlers = { CONTROL_UI_NOTIFY_HIDE_HEAD_IMG = function(body) Heads[#Heads + 1] = tostring(body[0]) end }
        TargetCast(61040)
    )");
    const std::string first = Notices();
    EXPECT_NE(first.find("FIGHT_SKILL_PLAY_CG_STATE_NOTIFY:true"), std::string::npos) << first;
    EXPECT_EQ(desk->requests, "TalkDialogUI open ") << "the launcher is on the own side";
    Seconds(1.1);
    EXPECT_EQ(desk->requests, "TalkDialogUI open TalkDialogUI close ");
    EXPECT_EQ(LuaText("table.concat(Heads, ' ')"), "false");
    Seconds(0.5);
    EXPECT_EQ(LuaText("table.concat(Heads, ' ')"), "false true");

    // Cleared so that only requests of the second cast count. Fighter 7 is on side 2, which makes
    // it the enemy launcher.
    desk->requests.clear();
    Lua("TargetCast(61040, 7)");
    EXPECT_EQ(desk->requests, "") << "an enemy launcher opens no dialog";
}

TEST_F(ShowEvents, TemporaryFightersCountUpFromTheTopBitAndLeaveWithTheirLife) {
    // The id is 2 to the power of 31, too large for a signed 32-bit number, so it is formatted as
    // a float without decimals, and the C++ side uses unsigned literals.
    Lua(R"(
        Entered = {}
        Handlers = { NEW_CHARACTER_ENTER_VIEW = function(id) Entered[#Entered + 1] = string.format("%.0f", id) end }
        TargetCast(61050)
    )");
    EXPECT_EQ(LuaText("table.concat(Entered, ' ')"), "2147483648");
    FightCharacter* flier = FightControl::GetFightRole(2147483648u);
    ASSERT_NE(flier, nullptr);
    EXPECT_NEAR(flier->transform().position().x, 2, 0.01f) << "the own side's point";
    Seconds(3.2);
    // Looked up again by id, because the pointer from before must not be used once the fighter is
    // removed.
    EXPECT_EQ(FightControl::GetFightRole(2147483648u), nullptr) << "removed after its life";
    // The removed fighter's id is not handed out again: the second cast gets the next number.
    Lua("TargetCast(61050)");
    EXPECT_EQ(LuaText("table.concat(Entered, ' ')"), "2147483648 2147483649");
}

TEST_F(ShowEvents, TheEndOfEitherOfTwoTemporaryFightersStartedTogetherRemovesBoth) {
    Lua("TargetCast(61052)");
    const uint32_t older = 2147483648u, newer = 2147483649u;
    ASSERT_NE(FightControl::GetFightRole(older), nullptr);
    ASSERT_NE(FightControl::GetFightRole(newer), nullptr);
    Seconds(1.2);
    EXPECT_EQ(FightControl::GetFightRole(newer), nullptr) << "both events act on the newer";
    EXPECT_EQ(FightControl::GetFightRole(older), nullptr) << "the first end removes every temporary fighter";
    // Time runs on to 3.4 s, to see that the older fighter does not come back and that the table
    // of created models ends up empty.
    Seconds(2.2);
    EXPECT_EQ(FightControl::GetFightRole(older), nullptr);
    EXPECT_TRUE(GameSceneMgr::dicEventCreateModel.empty());
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// A suite name of its own for the window, on the same world and with the same desk.
class SkillVideoWindow : public ShowEvents {};

TEST_F(SkillVideoWindow, ItPlaysAtTheFightSpeedFadesInAndItsCloseButtonSkips) {
    Ref<SceneObject> view = SceneObject::Create("SkillVideoPlayerUI");
    view->transform().SetParent(&uiRoot_->transform(), false);
    Ref<SceneObject> player = SceneObject::Create("Video");
    player->transform().SetParent(&view->transform(), false);
    player->AddComponent<VideoPlayer>();
    UIVideoPlayer& video = player->AddComponent<UIVideoPlayer>();
    Ref<SceneObject> background = SceneObject::Create("Bg");
    background->transform().SetParent(&view->transform(), false);
    UISprite& bg = background->AddComponent<UISprite>();
    Ref<SceneObject> button = SceneObject::Create("Button_Close");
    button->transform().SetParent(&view->transform(), false);
    UIStorage& storage = view->AddComponent<UIStorage>();
    // Files an object under the key by which the window finds it. Two entries are components,
    // while the close button is stored as its scene object.
    auto store = [&storage](const char* key, Object* source) {
        auto item = Make<UIStorage::UIStorageItem>();
        item->key = key;
        item->source = Handle<Object>(source);
        storage.items->Add(item);
    };
    store("UIVideoPlayer", &video);
    store("Bg", &bg);
    store("Button_Close", button.Get());
    SkillVideoPlayerUI& window = view->AddComponent<SkillVideoPlayerUI>();
    window.SetModuleName(SkillVideoPlayerUI::kModuleName);
    // The window fetches its parts from the storage here, so all three entries must be stored
    // before this call.
    window.TriggerModuleAwake();
    EXPECT_EQ(window.uiVideoPlayer.Get(), &video);
    EXPECT_EQ(window.bg.Get(), &bg);

    // Showing the window divides the record's times by the fight speed: 4 s becomes 2 and a fade
    // of 1 s becomes 0.5. The speed is static, so it goes back to 1 as soon as the window has
    // taken its times.
    GameSceneMgr::fightSpeed = 2;
    Ref<Record> record = Make<Record>(FightConfigSchemas().Get("PBFightConfig.Edata_PlayVideoCG"));
    record->SetText("cgUrl", "skill_cut");
    record->SetNumber("cgTime", 4);
    record->SetNumber("tweenTime", 1);
    window.TriggerShow(Value(Ref<Object>(record)));
    GameSceneMgr::fightSpeed = 1;
    EXPECT_FLOAT_EQ(window.cgTime, 2);
    EXPECT_FLOAT_EQ(window.tweenTime, 0.5f);
    EXPECT_EQ(window.step, 1);
    TweenAlpha* fade = background->GetComponent<TweenAlpha>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration, 0.5f) << "the fade in at the fight speed";
    EXPECT_EQ(fade->to, 1);

    // Cleared first, so that the true below can only come from the click.
    GameSceneMgr::isSkipCG = false;
    window.OnClickClose();
    EXPECT_TRUE(GameSceneMgr::isSkipCG);
    // No open request stands before the close, because the test showed the window directly and not
    // through a notice.
    EXPECT_EQ(desk->requests, "SkillVideoPlayerUI close ");
}

}  // namespace
}  // namespace mavo::testing
