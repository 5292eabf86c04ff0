// The host booting the sample, as a new user's first run would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "harness.h"
#include "lua_host/lua_config_help.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/mvc/facade.h"
#include "platform/mvc/mediator.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweener.h"

namespace mavo::testing {
namespace {

TEST(Host, BootsTheSampleAndRunsScriptsAgainstIt) {
    Harness game;
    game.Frames(3);
    EXPECT_EQ(game.LuaText("Engine.SceneManager.GetActiveScene().name"), "Boot");
    game.Lua(R"(
        assert(Engine.SceneObject.Find("Boot") ~= nil, "the boot scene's root")
        local o = Engine.SceneObject("made by a script")
        o.transform.position = Engine.Vector3(1, 2, 3)
    )");
    game.Frames(1);
    EXPECT_EQ(game.LuaText("Engine.SceneObject.Find('made by a script').transform.position.y"), "2");
    EXPECT_EQ(Time::frameCount(), 4);
}

// One process, two runs, as a test program runs its cases: the second run finds the services
// the first one started still served every frame, real time, and no facade or manager
// holding the first run's objects or scripts.
TEST(Host, ALaterRunInTheSameProcessStartsClean) {
    {
        Harness first;
        ASSERT_TRUE(FramesUntilStartedUp(first));
        // The services of this process start here: the tweening library and the effect pool.
        TweenManager::timeScale();
        ASSERT_NE(EffectManager::ins().effectRoot(), nullptr);
        mvc::Facade::Instance().RegisterMediator(Make<mvc::SimpleMediator>("FirstRunDesk"));
        // A script's function, kept by the host once asked for.
        first.Lua("function LuaPort_GetWorldPosByCurMapPos(x) return { x = x + 1 } end");
        ASSERT_EQ(LuaHelps::GetWorldPosByCurMapPos({1, 0, 0}).x, 2);
    }
    EXPECT_EQ(Time::FixedFrameStep(), 0) << "the first run's fixed clock went with it";
    EXPECT_FALSE(mvc::Facade::Instance().HasMediator("FirstRunDesk")) << "so did its mediators";
    Harness second;
    ASSERT_TRUE(FramesUntilStartedUp(second));
    Ref<SceneObject> spark = SceneObject::Create("spark");
    EffectThing& effect = spark->AddComponent<EffectThing>();
    effect.SetCacheKey("fx/spark");
    EffectManager::ins().RecoverEffect(&effect);
    EXPECT_FALSE(spark->IsDestroyed()) << "a recovered effect waits in the pool";
    EXPECT_FALSE(spark->activeSelf());
    second.Lua("function LuaPort_GetWorldPosByCurMapPos(x) return { x = x + 2 } end");
    EXPECT_EQ(LuaHelps::GetWorldPosByCurMapPos({1, 0, 0}).x, 3) << "the scripts' functions are those of the new state";
    float value = 0;
    TweenManager::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05f);
    second.Frames(5);
    EXPECT_EQ(value, 1.0f) << "tweens still advance";
}

// The command line's exit codes: 0 when the frames ran, 1 when start-up cannot go on, 2 on bad usage.
TEST(Host, ExitCodesOfTheCommandLine) {
    namespace fs = std::filesystem;
    std::string mavo = (fs::path(std::getenv("MAVO_BINARY_DIR")) / "bin" / "mavo").string();
    fs::path data = mavo::testing::ScratchFolder("exit");
    auto run = [&](const std::string& args) {
        int status = std::system((mavo + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("--package /nonexistent --data " + data.string() + " --headless --frames 1"), 1);
    EXPECT_EQ(run("--frames 1"), 2);
    fs::path package = fs::path(std::getenv("MAVO_BINARY_DIR")) / "exit-package";
    fs::create_directories(package);
    std::ofstream(package / "Boot.scene") << R"({"roots": [{"name": "Boot"}]})";
    EXPECT_EQ(run("--package " + package.string() + " --data " + data.string() +
                  " --headless --frames 2 --step 0.05 --set window.width=90 --set window.height=160"),
              0);
    fs::remove_all(package);
    EXPECT_EQ(run("--package /tmp --data " + data.string() + " --frames zero"), 2);
    fs::remove_all(data);
}

}  // namespace
}  // namespace mavo::testing
