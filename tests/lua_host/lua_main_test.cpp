// `LuaMain` on a scene object, frame by frame: the archive, the four construction frames,
// the scripts' start, the heartbeat and the sweeps of the object pool.

#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "debug/fps_text.h"
#include "lua_host/lua_host_links.h"
#include "lua_host/lua_main.h"
#include "lua_host/lua_main_state.h"
#include "lua_host_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/mvc/facade.h"
#include "platform/script/types.h"

namespace mavo::test {
namespace {

/// A host object scripts hold, destroyed by the host.
class Prop final : public Object {
public:
    // Called from Lua, this leaves a destroyed object whose pool entry stays until a sweep removes
    // it, which is what the sweep tests count.
    void Destroy() { MarkDestroyed(); }
};

// Writes each call into `journal`, so a test can compare the exact order of events. The heartbeat
// deliberately has no FixedUpdate, and the failed require goes through pcall so that its message
// can be checked later.
const char* kHeartbeatMain = R"lua(
    local util = require "game.util"
    journal = { util.name }
    for _, name in ipairs({ "pb", "protobuf_c", "cjson", "cjson.safe", "struct", "lpeg", "socket.core" }) do
        assert(require(name), name)
    end
    assert(bits and main_server.random and RandomDouble and LuaFacade, "the host's libraries")
    local ok, err = pcall(require, "game.missing")
    missingError = tostring(err)
    GameHeartbeat = {}
    function GameHeartbeat.Update(dt, udt) journal[#journal + 1] = string.format("update %.4f %.4f", dt, udt) end
    function GameHeartbeat.LateUpdate() journal[#journal + 1] = "late" end
    LuaFacade.fnNotification = function(name, body) noticed = name .. ":" .. tostring(body) end
    Main = {}
    function Main.Start(isDebug) journal[#journal + 1] = "start " .. tostring(isDebug) end
)lua";

class LuaMainTest : public LuaHostTest {
protected:
    LuaMainTest() {
        // The type registry outlives a test, so the static initialiser binds `Prop` once per
        // process, before any state of these tests is built.
        static bool registered = [] {
            Types types;
            types.Class<Prop>("Test.Prop").Constructor<>().Method("Destroy", &Prop::Destroy);
            return true;
        }();
        (void)registered;
        // The base constructor has already installed a new facade, so handlers from earlier tests
        // do not pile up. The handler captures this fixture.
        mvc::Facade::Instance().RegisterCommand("LOADING_UPDATE_SCENE_PROGRESS", mvc::CommandHandler([this](const mvc::Notification& n) {
            progress.push_back(n.Body().ToFloat());
        }));
    }
    ~LuaMainTest() override {
        // Runs before the base destructor and before `archive` is gone, so the host component is
        // destroyed while the hooks and the bytes they lend are still valid.
        if (object) DestroyImmediate(object.Get());
        object.Reset();
    }

    /// Puts an archive of `scripts` into the loader, already loaded.
    void ArchiveLoaded(const std::map<std::string, std::string>& scripts) {
        archive = PackScripts(scripts, "main");
        // Lends a pointer to the fixture's own bytes, or null while the archive is not ready.
        // Disposal only lowers the flag and keeps the bytes, so a test can raise it again.
        LuaHostLinks::loadedData = [this](std::string_view item) -> const Bytes* {
            return item == "Lua.txt" && archiveReady ? &archive : nullptr;
        };
        LuaHostLinks::disposeData = [this](std::string_view) { archiveReady = false; };
    }
    LuaMain& AddHost() {
        // Only attaches the component; the state appears in the frames that follow.
        object = SceneObject::Create("boot");
        return object->AddComponent<LuaMain>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(1.0 / 30);
    }
    std::string Journal() {
        // Joins the entries in Lua and passes them through a global, so that C++ reads a single
        // text.
        LuaMainState::instance()->DoStringOrThrow("journalText = table.concat(journal, ',')");
        return LuaMainState::instance()->GetTable("_G").Get<std::string>("journalText");
    }
    // The number of journal entries so far, not a stack position.
    int LuaTop() {
        LuaMainState::instance()->DoStringOrThrow("journalSize = #journal");
        return LuaMainState::instance()->GetTable("_G").Get<int>("journalSize");
    }

    Bytes archive;
    bool archiveReady = true;
    Ref<SceneObject> object;
    std::vector<float> progress;
};

// The frames run as follows: 1 decodes the archive and creates the state, 2 to 4 finish
// construction, 5 runs Main.lua and the first late update, 6 calls Main.Start, and 7 calls
// `fnInitDone`. Progress is 0.9 after frame 5 and 0.95 after frame 6.
TEST_F(LuaMainTest, BuildsTheStateOverFourFramesThenStartsTheScripts) {
    ArchiveLoaded({{"Main.lua", kHeartbeatMain}, {"game/util.lua", "return { name = 'util' }"}});
    std::vector<int> dots;
    LuaHostLinks::printDot = [&](int step) { dots.push_back(step); };
    GameVars::isDebug = true;
    int initDone = 0;
    LuaMain& host = AddHost();
    host.fnInitDone.Add([&] { ++initDone; });
    EXPECT_EQ(LuaMain::instance, &host);

    Frames(1);
    EXPECT_EQ(dots, std::vector<int>{800}) << "decoding begins in the first frame";
    EXPECT_FALSE(archiveReady) << "the archive item is released";
    ASSERT_NE(LuaMainState::instance(), nullptr) << "the libraries come in the first construction frame";
    Frames(3);
    EXPECT_FALSE(LuaMainState::instance()->GetTable("journal")) << "Main.lua runs after the four frames";
    Frames(1);
    EXPECT_EQ(Journal(), "util,late") << "the heartbeat begins with Main.lua";
    EXPECT_EQ(progress, std::vector<float>{0.9f});
    Frames(1);
    // Within one frame the order is Update, then Main.Start, then LateUpdate. The value 0.0333 is
    // the frame step of 1/30 s with four decimals.
    EXPECT_EQ(Journal(), "util,late,update 0.0333 0.0333,start true,late");
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.95f}));
    EXPECT_EQ(initDone, 0);
    Frames(1);
    EXPECT_EQ(initDone, 1);
    Frames(1);
    EXPECT_EQ(initDone, 1);
    EXPECT_EQ(host.fnInitDone.Count(), 0) << "called once, then cleared";
    // Five entries stood after frame 6; frames 7 and 8 add an update and a late update each, 5 + 2
    // * 2 = 9.
    EXPECT_EQ(LuaTop(), 9) << "two more frames of updates and late updates";

    auto missing = LuaMainState::instance()->GetTable("_G").Get<std::string>("missingError");
    EXPECT_NE(missing.find("no find luaFile game/missing"), std::string::npos) << missing;
    EXPECT_EQ(LogsWith(LogLevel::Error, ""), 0) << "no FixedUpdate is no error";
    // `ResetHost` had cleared this hook, so the call also shows that the host installed it. The
    // message passes through the function Main.lua stored in `LuaFacade.fnNotification`.
    HostHooks::sendToScripts("FROM_CORE", Value(3));
    EXPECT_EQ(LuaMainState::instance()->GetTable("_G").Get<std::string>("noticed"), "FROM_CORE:3");

    // Destroying the object closes the state within the call; no further frame is needed.
    DestroyImmediate(object.Get());
    EXPECT_EQ(LuaMain::instance, nullptr);
    EXPECT_EQ(LuaMainState::instance(), nullptr);
}

TEST_F(LuaMainTest, WaitsForTheLoaderWhenTheArchiveIsNotThere) {
    ArchiveLoaded({{"Main.lua", "Main = { Start = function() started = true end }"}});
    archiveReady = false;
    std::vector<std::string> requests;
    std::function<void()> done;
    LuaHostLinks::load = [&](std::string_view item, std::function<void()> callback) {
        requests.emplace_back(item);
        // The callback is held back to play a slow loader: three frames pass with one request and
        // no state.
        done = std::move(callback);
    };
    AddHost();
    Frames(3);
    EXPECT_EQ(requests, std::vector<std::string>{"Lua.txt"});
    EXPECT_EQ(LuaMainState::instance(), nullptr);
    // Raised before the callback, so that the bytes are there when the host asks for them again.
    archiveReady = true;
    done();
    // Enough for the whole start-up, which takes six frames once the archive is present.
    Frames(8);
    ASSERT_NE(LuaMainState::instance(), nullptr);
    EXPECT_TRUE(LuaMainState::instance()->GetTable("_G").Get<bool>("started"));
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(LuaMainTest, FixedStepsAndScriptErrorsInTheHeartbeat) {
    ArchiveLoaded({{"Main.lua", R"lua(
        fixed, updates = {}, 0
        GameHeartbeat = {
            FixedUpdate = function(dt) fixed[#fixed + 1] = dt end,
            Update = function() updates = updates + 1; error("update fails") end,
        }
        Main = { Start = function() end }
    )lua"}});
    AddHost();
    Frames(10);
    auto globals = LuaMainState::instance()->GetTable("_G");
    // Main.lua runs in the fifth frame, which leaves five of the ten for updates; three is a loose
    // lower bound.
    EXPECT_GE(globals.Get<int>("updates"), 3) << "an error ends one call; the next frame calls again";
    LuaMainState::instance()->DoStringOrThrow("fixedCount = #fixed; firstFixed = fixed[1]");
    EXPECT_GT(globals.Get<int>("fixedCount"), 0);
    // The argument is the fixed step of 0.02 s, not the frame time. A frame of 1/30 s spans one or
    // two such steps.
    EXPECT_FLOAT_EQ(globals.Get<float>("firstFixed"), 0.02f);
    EXPECT_GE(LogsWith(LogLevel::Error, "update fails"), 3);
}

TEST_F(LuaMainTest, PartialSweepsWalkThePoolInSlicesAndAFullSweepRestarts) {
    ArchiveLoaded({{"Main.lua", "Main = { Start = function() end }"}});
    LuaMain& host = AddHost();
    Frames(8);
    LuaMainState& state = *LuaMainState::instance();
    state.DoStringOrThrow("props = {} for i = 1, 400 do props[i] = Test.Prop() end for _, p in ipairs(props) do p:Destroy() end");
    LuaObjectPool& pool = state.Pool();
    ASSERT_EQ(pool.SlotCount(), 400);
    // Set by hand so that the expected steps start at a known slot, whatever earlier frames did.
    host.gcIndex = 0;
    std::vector<std::pair<int, int>> steps;  // (gcIndex, live entries) after each sweep
    for (int i = 0; i < 4; ++i) {
        host.UpdateGCCheck(150);
        steps.emplace_back(host.gcIndex, pool.Count());
    }
    // Each sweep visits at most 150 of the 400 slots: 0 to 150, 150 to 300, then the last 100. At
    // the end the index returns to 0 and does not carry on from the start in the same call, so the
    // fourth sweep ends at 150 again.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{150, 250}, {300, 100}, {0, 0}, {150, 0}}));
    state.DoStringOrThrow("IsNull(props[1]) assert(IsNull(props[400]))");

    // These objects are alive, so the next partial sweep moves the index from 150 to 300 without
    // removing them.
    state.DoStringOrThrow("props = {} for i = 1, 400 do props[i] = Test.Prop() end");
    state.FullGC();
    host.UpdateGCCheck(150);
    EXPECT_EQ(host.gcIndex, 300) << "the pass goes on from where it stopped";
    state.DoStringOrThrow("for _, p in ipairs(props) do p:Destroy() end");
    // Starts with the index at 300, yet the slots below it are cleared too, and the index ends at
    // 0.
    host.FullGCCheck();
    EXPECT_EQ(host.gcIndex, 0);
    EXPECT_EQ(pool.Count(), 0) << "a full sweep visits every slot";
}

TEST_F(LuaMainTest, TimedSweepAndTheOverlayLine) {
    ArchiveLoaded({{"Main.lua", "Main = { Start = function() end }"}});
    FPSText::isActiveFpsShow = true;
    std::vector<std::string> lines;
    // Steps one frame at a time and records each change of the overlay text. A refresh that yields
    // the same text is not seen, so `lines` counts changes, not refreshes.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            std::string before = FPSText::moreText;
            Frames(1);
            if (FPSText::moreText != before || (lines.empty() && !FPSText::moreText.empty())) lines.push_back(FPSText::moreText);
        }
    };
    AddHost();
    frames(8);  // the first sweep and the first memory line come with the first late update
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Lua: ")) << lines[0];
    EXPECT_NE(lines[0].find("MB \nLuaObj: 0"), std::string::npos) << lines[0];
    LuaMainState& state = *LuaMainState::instance();
    state.DoStringOrThrow("props = {} for i = 1, 400 do props[i] = Test.Prop() end for _, p in ipairs(props) do p:Destroy() end");
    // At 1/30 s a frame, the 30, 50 and 70 frames counted from here are 1.0, 1.67 and 2.33 s. Even
    // if all 8 start-up frames counted too, they would add just 0.27 s, so each check stays on its
    // side of the 1.5 s and 2 s marks.
    frames(30);
    EXPECT_EQ(state.Pool().Count(), 400) << "no sweep before 1.5 s have passed";
    frames(20);
    EXPECT_EQ(state.Pool().Count(), 250) << "one sweep of 150 slots";
    EXPECT_EQ(lines.size(), 1u) << "the memory line waits 2 s";
    frames(20);
    EXPECT_EQ(lines.size(), 2u);
    // The second line reports the count left by the one sweep, 400 - 150 = 250.
    EXPECT_NE(lines[1].find("LuaObj: 250"), std::string::npos) << lines[1];
}

TEST_F(LuaMainTest, AMissingEntryScriptIsNamed) {
    ArchiveLoaded({{"Other.lua", "x = 1"}});
    LuaMain& host = AddHost();
    // Registered so that the count starts at one; the zero below then proves that the list was
    // cleared. The handler is empty, so the test does not show whether it was called.
    host.fnInitDone.Add([] {});
    Frames(8);
    EXPECT_EQ(LogsWith(LogLevel::Error, "no find luaFile Main.lua"), 1);
    EXPECT_EQ(LogsWith(LogLevel::Error, "the scripts define no Main.Start"), 1);
    EXPECT_EQ(host.fnInitDone.Count(), 0) << "the start-up sequence decides what a missing entry point means";
}

TEST_F(LuaMainTest, DestroyedBeforeTheStateExists) {
    ArchiveLoaded({{"Main.lua", "Main = { Start = function() end }"}});
    AddHost();
    // One frame is enough for the state to be created, as the first test shows, but Main.lua has
    // not run. Destruction thus falls in the middle of construction.
    Frames(1);
    DestroyImmediate(object.Get());
    object.Reset();
    // Lets more frames pass than start-up needs, so a construction step still pending after the
    // destruction would show up as a new state or a logged error.
    Frames(8);
    EXPECT_EQ(LuaMainState::instance(), nullptr);
    EXPECT_EQ(LuaMain::instance, nullptr);
    EXPECT_EQ(LogsWith(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace mavo::test
