// The sample game's battle demo: two teams cast every skill of the sample's table, at the
// normal speed and at double speed across a pause.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/game_scene_mgr.h"
#include "battle/skill_video_player_ui.h"
#include "battle_world.h"
#include "core/main_view.h"
#include "core/module_manager.h"
#include "platform/content/image_data.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/window.h"
#include "platform/media/video_player.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/runtime/files.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_video_player.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

// Runs the sample's own Lua demos in a booted host and judges them by what they leave behind: the
// demo's log, the notices sent to the scripts, the video window and the error log. The demo
// sources are registered as Lua packages first, so a plain require finds them. From then on a test
// starts something from Lua, steps frames until a condition holds, and compares the number of
// frames with the expected time. Notices() hands over what has gathered since the last call, so a
// notice can be found only once.
class BattleDemo : public BattleWorld {
protected:
    // A frame is 1/30 s, and the tests use frames as their clock: 15 are half a second, 60 are 2
    // s.
    BattleDemo() : BattleWorld(1.0 / 30, {"sample/base", "sample/game"}) {}
    void SetUp() override {
        BattleWorld::SetUp();
        Preload("battle");
        Preload("battle_show");
    }
    void Preload(const std::string& demo) {
        std::ifstream file(SourceRoot() / ("sample/game/Lua/demos/" + demo + ".lua"));
        std::stringstream text;
        text << file.rdbuf();
        // The long bracket keeps quotes and line breaks of the source as they are; the source must
        // not contain the closing bracket with two equal signs itself. loadstring only compiles,
        // so the demo runs at its first require, and its errors carry the name demos.<name>.
        game_->Lua("__demo = [==[" + text.str() + "]==] package.preload['demos." + demo + "'] = loadstring(__demo, 'demos." +
                   demo + "')");
    }
    // Frames until the demo is done, at most `limit`; how many it took.
    int FramesUntilDone(int limit) {
        // Steps first and asks afterwards, so a demo that is already done still counts one frame.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            // tostring turns a field that is not set yet into "nil", which simply reads as not
            // done.
            if (LuaText("tostring(Demo.done)") == "true") return frame;
        }
        // Not a possible count, so callers tell a timeout by asking for more than 0.
        return -1;
    }
};

TEST_F(BattleDemo, BothTeamsCastEverySkillOfTheTableInTwoRounds) {
    Lua("Demo = require 'demos.battle' Demo.Start()");
    ASSERT_GT(FramesUntilDone(3000), 0) << LuaText("table.concat(Demo.log, ' ')");
    // The pattern splits a log line at its colons: "cast:201:1001" gives the kind cast, the
    // fighter 201 and the skill 1001, and parts that are missing come out empty. Each skill is
    // cast once in each of the two rounds, so four skills must give two casts each and eight ends.
    // A "stop" line would mean that a cast was cut off.
    Lua(R"lua(
        local skills = Demo.Skills()
        expectEq(true, #skills >= 4, "the sample's own skills at least")
        -- Ends of the teams' own casts: a temporary fighter a skill makes ends its own cast too.
        local team = {}
        for _, side in ipairs(Demo.teams) do for _, id in ipairs(side) do team[id] = true end end
        local casts, ends, hits, stops = {}, 0, 0, 0
        for _, line in ipairs(Demo.log) do
            local kind, a, b = line:match("^(%a+):?(%d*):?(%-?%d*)")
            if kind == "cast" then casts[tonumber(b)] = (casts[tonumber(b)] or 0) + 1 end
            if kind == "end" and team[tonumber(a)] then ends = ends + 1 end
            if kind == "hit" then hits = hits + 1 end
            if kind == "stop" then stops = stops + 1 end
        end
        for _, skill in ipairs(skills) do expectEq(2, casts[skill], "skill " .. skill .. " cast once a round") end
        expectEq(2 * #skills, ends, "every cast ends")
        expectEq(0, stops, "none is cut off")
        expectEq(true, hits > 0, "hits are reported")
        expectEq("done", Demo.log[#Demo.log], "the fight ends")
        expectEq(1, GameSceneMgr.FightSpeed, "the speed is back")
    )lua");
    // The skill video of the table plays once a round, in the screen the sample gives it.
    const std::string notices = Notices();
    // Each search begins one character after the last match, so the same notice is not found
    // twice.
    size_t starts = 0;
    for (size_t at = notices.find("VIDEO_PLAYER_START"); at != std::string::npos;
         at = notices.find("VIDEO_PLAYER_START", at + 1))
        ++starts;
    EXPECT_EQ(starts, 2u) << notices;
}

TEST_F(BattleDemo, TheFastRoundIsQuickerButHeldByItsPause) {
    Lua(R"(
        Demo = require 'demos.battle'
        Demo.rounds = { 1 }
        Demo.Start()
    )");
    int slow = FramesUntilDone(3000);
    ASSERT_GT(slow, 0);
    // Counts on Start clearing Demo.done: left over from the slow round, it would end the wait
    // after one frame.
    Lua("Demo.rounds = { 2 } Demo.Start()");
    int fast = FramesUntilDone(3000);
    ASSERT_GT(fast, 0);
    // Half the time at double speed, plus the half second (15 frames) of the pause.
    EXPECT_LT(fast, slow);
    // If the slow round takes 400 frames, the fast one should take about 200 + 15 = 215, and the
    // limit is 210. The 5 frames between are slack for rounding to whole frames; without the pause
    // the round would fall below the limit.
    EXPECT_GE(fast, slow / 2 + 10) << slow << " " << fast;
}

namespace fs = std::filesystem;

// Builds the teams of the second demo and throws away the notices this raised, so a test reads
// only those of its own cast.
class SkillVideoDemo : public BattleDemo {
protected:
    void SetUp() override {
        BattleDemo::SetUp();
        Lua("Show = require 'demos.battle_show' Show.BuildTeams()");
        Notices();
    }
    // Can be polled at any time: without a main view the answer is no.
    static bool Shown() { return MainView::ins && MainView::ins->CheckUIIsShow(SkillVideoPlayerUI::kModuleName); }
    // Looked up anew on every call, since the module can be closed between two frames. HasModule
    // is asked first because GetModule gives a reference and so has no way to answer "none".
    SkillVideoPlayerUI* Window() {
        ModuleManager& modules = ModuleManager::instance();
        return modules.HasModule(SkillVideoPlayerUI::kModuleName)
                   ? dynamic_cast<SkillVideoPlayerUI*>(&modules.GetModule(SkillVideoPlayerUI::kModuleName))
                   : nullptr;
    }
    // Frames until `done`, at most `limit`; how many.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        // Asks after each step, so the result is the number of frames that really ran and can be
        // added up as time.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (done()) return frame;
        }
        return -1;
    }
    // The window, its player and the video inside it may each be missing while the screen is still
    // opening; any gap gives null and the wait goes on.
    VideoPlayer* Video() {
        SkillVideoPlayerUI* window = Window();
        UIVideoPlayer* player = window ? window->uiVideoPlayer.Get() : nullptr;
        return player ? player->videoPlayer.Get() : nullptr;
    }
};

// Follows one cast from start to end and adds up the frames of each stage, so every frame stepped
// before the close has to enter the sum.
TEST_F(SkillVideoDemo, TheCastsVideoOpensPlaysAndClosesAtItsLongestWait) {
    Lua("Show.Video()");
    const int opened = FramesUntil([] { return Shown(); }, 30);
    ASSERT_GT(opened, 0) << "the screen's bundle loads and it opens";
    ASSERT_NE(Window(), nullptr);
    EXPECT_NE(Window()->bg.Get(), nullptr) << "the view's background";
    const int started = FramesUntil([this] { return Video() && Video()->isPlaying(); }, 40);
    ASSERT_GT(started, 0) << "the video plays";
    EXPECT_NE(Video()->url().find("Video/Skill/skill_cut.mp4"), std::string::npos) << Video()->url();
    EXPECT_EQ(Video()->playbackSpeed(), 1);
    // Once faded in (0.2 s), its pictures cover the screen: the test pattern's magenta and
    // yellow bars, drawn over the home screen.
    Frames(9);
    RenderPipeline::Instance().RenderFrame();
    // In a folder of this process, so test processes running side by side do not overwrite each
    // other's picture.
    const fs::path shot = mavo::testing::ProcessScratch() / "skill-video.png";
    ASSERT_TRUE(Window::current()->SaveScreenshot(shot.string()));
    // With the variable set to a folder the picture is kept there for a person to look at. The
    // copy has to come before the file is removed.
    if (const char* keep = std::getenv("MAVO_KEEP_SHOTS"))
        fs::copy_file(shot, fs::path(keep) / "skill_video.png", fs::copy_options::overwrite_existing);
    auto bytes = files::Read(shot);
    // Removed before the read is checked, so a failed check leaves no file behind.
    fs::remove(shot);
    ASSERT_TRUE(bytes);
    Ref<ImageData> image = DecodeImage(*bytes, shot.string());
    int magenta = 0, yellow = 0;
    const Bytes& p = image->pixels();
    // Four bytes a pixel. Comparing i + 3 with the size stops before an incomplete pixel and also
    // holds for an empty picture, where size - 3 would wrap round to a huge number.
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int r = p[i], g = p[i + 1], b = p[i + 2];
        // A true condition adds 1. The limits are wide because video compression shifts colours:
        // (191, 0, 191) still counts as magenta.
        magenta += r > 180 && g < 70 && b > 180;
        yellow += r > 180 && g > 180 && b < 70;
    }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(yellow, 100);
    // The cast waits at least 1 s and at most 2 s; the screen stays until the event closes it.
    const int closed = FramesUntil([] { return !Shown(); }, 120);
    ASSERT_GT(closed, 0);
    // The 9 frames are those stepped for the fade-in. The longest wait of 2 s is 60 frames, and
    // the limits leave 5 on either side.
    const int frames = opened + started + 9 + closed;
    EXPECT_GE(frames, 55) << "not before the longest wait of 2 s";
    EXPECT_LE(frames, 65);
    // Each poll takes that frame's notices, so the end of the cast is seen in the frame that sends
    // it; the cast must end within 2 s of the window closing.
    EXPECT_GT(FramesUntil([this] { return Notices().find("END:202") != std::string::npos; }, 60), 0);
}

TEST_F(SkillVideoDemo, ItsCloseButtonSkipsTheVideoAtTheFightSpeed) {
    Lua("GameSceneMgr.FightSpeed = 2 Show.Video()");
    ASSERT_GT(FramesUntil([this] { return Video() && Video()->isPlaying(); }, 60), 0);
    EXPECT_EQ(Video()->playbackSpeed(), 2);
    EXPECT_FLOAT_EQ(Window()->cgTime, 0.5f);
    SceneObject* button = Window()->btnClose.Get();
    ASSERT_NE(button, nullptr);
    // Calls the button's click handler directly, so neither the pointer nor the button's place on
    // screen matters.
    UIEventListener::Get(*button).onClick(button);
    // The window only raises this flag; the cast's event reads it in a later step and clears it.
    // Left set, it would skip the next video as well.
    EXPECT_TRUE(GameSceneMgr::isSkipCG);
    Frames(1);  // the view goes at the end of the frame
    EXPECT_FALSE(Shown()) << "closed at once";
    // The event ends its wait in its next step; the strike after it comes within 0.6 s at
    // double speed.
    EXPECT_GT(FramesUntil([this] { return Notices().find("END:202") != std::string::npos; }, 15), 0);
    EXPECT_FALSE(GameSceneMgr::isSkipCG) << "the event took the skip";
    EXPECT_FALSE(Shown());
    // The speed belongs to the whole fight, not to this cast, so it is put back.
    Lua("GameSceneMgr.FightSpeed = 1");
}

// The window belongs to the cast's video event, so a cast that is interrupted must close it
// without waiting for the video or the event's time.
TEST_F(SkillVideoDemo, ACastCutOffWhileItsVideoShowsTakesTheWindowDown) {
    Lua("Show.Video()");
    ASSERT_GT(FramesUntil([] { return Shown(); }, 30), 0);
    Lua("SceneCharacterInfoToLua.GetFightCharacter(202).skillControl:TryInterruptSkill()");
    // The view goes at the end of the frame, so one step is needed before asking.
    Frames(1);
    EXPECT_FALSE(Shown()) << "the stopped cast's video does not stay over the fight";
    // A cast that is cut off reports STOP, where a finished one reports END.
    EXPECT_NE(Notices().find("STOP:202"), std::string::npos);
}

// The sample's own records, the video window among them, cast, stopped, paused, killed and
// cleared at random, also from inside the handlers of every notice (the video's start and
// end among them), and the window's close button pressed at random: nothing fails, the window
// does not outlive the fight, and the skip flag is left clear.
TEST_F(SkillVideoDemo, ASeededScriptOverTheSamplesRecordsAndItsVideoWindowRunsClean) {
    // Fixed seeds repeat the same sequence of random numbers, so a failing run can be played
    // again.
    for (int seed : {5, 17}) {
        // Of 100 rolls 45 cast, 8 interrupt one fighter, 5 pause or resume, 4 change the speed, 6
        // kill, 4 clear the scene, 4 interrupt everyone, 8 press the button, 4 close the module
        // and 12 do nothing. Record 7203 stands three times among 17 and so is picked about three
        // times as often as the others. Each handler acts on 30 of 100 notices, which puts acts in
        // the middle of the work that sent the notice.
        Lua("math.randomseed(" + std::to_string(seed) + ")" + R"(
            local ids = { 201, 202, 211, 212 }
            local records = { 1001, 1002, 1003, 7101, 7102, 7103, 7104, 7105, 7106, 7107, 7201, 7202,
                              7203, 7203, 7203, 7204, 7205 }
            local function Alive(id)
                local f = SceneCharacterInfoToLua.GetFightCharacter(id)
                if f ~= nil and not IsNull(f) and not f.isDead then return f end
            end
            local function Ensure() if not Alive(201) then Show.BuildTeams() end end
            function RandomAct()
                local roll = math.random(100)
                local id = ids[math.random(#ids)]
                if roll <= 45 then
                    Ensure()
                    local caster, target = Alive(id), Alive(ids[math.random(#ids)])
                    if caster and target then
                        local data = Show.Cast(id, target.info.id, records[math.random(#records)], -math.random(500))
                        if data then data.actOutSpeed = math.random(0, 3) end
                    end
                elseif roll <= 53 then
                    local f = Alive(id) if f then f.skillControl:TryInterruptSkill() end
                elseif roll <= 58 then
                    GameSceneMgr.SetSkillPause(math.random(2) == 1, { ids[math.random(#ids)] })
                elseif roll <= 62 then
                    GameSceneMgr.FightSpeed = math.random(1, 2)
                elseif roll <= 68 then
                    local f = Alive(id) if f then f:DeadImmediately() end
                elseif roll <= 72 then
                    SceneCharacterInfoToLua.ClearAllCharacter()
                elseif roll <= 76 then
                    GameSceneMgr.SetInterruptSkill({})
                elseif roll <= 84 then
                    PressClose = true
                elseif roll <= 88 then
                    CloseModule("SkillVideoPlayerUI")
                end
            end
            local function FromHandler() if math.random(100) <= 30 then RandomAct() end end
            Handlers = { HIT = FromHandler, HITSTART = FromHandler, END = FromHandler, STOP = FromHandler,
                         VIDEO_PLAYER_START = FromHandler, VIDEO_PLAYER_END = FromHandler }
            Ensure()
        )");
        for (int frame = 0; frame < 240; ++frame) {
            // The click is made from C++, so the script only leaves a wish in PressClose, cleared
            // before each frame's acts.
            Lua("PressClose = false for i = 1, math.random(0, 2) do RandomAct() end");
            if (LuaText("tostring(PressClose)") == "true" && Window()) {
                if (SceneObject* button = Window()->btnClose.Get()) UIEventListener::Get(*button).onClick(button);
            }
            Frames(1);
        }
        // The handlers go first, otherwise the notices of the cleanup would start new random acts.
        // The pause is lifted for everyone, as the empty filter spares nobody.
        Lua("Handlers = nil GameSceneMgr.SetSkillPause(false, {}) GameSceneMgr.FightSpeed = 1 "
            "SceneCharacterInfoToLua.ClearAllCharacter()");
        ASSERT_GT(FramesUntil([] { return !Shown(); }, 90), 0) << "seed " << seed << ": the window closes";
        EXPECT_FALSE(GameSceneMgr::isSkipCG) << "seed " << seed;
        Lua("Show.BuildTeams()");
    }
    // Checked once after both seeds: a failure inside a handler or an event is looked for in the
    // error log by the words it would carry.
    for (const char* failure : {"action event", "harness:", "stack traceback", "destroyed", "null"}) {
        EXPECT_EQ(CountLogLines(logs_, LogLevel::Error, failure), 0) << failure;
    }
}

}  // namespace
}  // namespace mavo::testing
