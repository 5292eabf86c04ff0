// The sample's puzzle level as a player meets it: the water pin first makes a stone floor over
// the lava and the hero walks to the chest; the key pin first walks the hero into the lava.

#include "minigame_fixture.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"

namespace mavo::testing {
namespace {

class SampleLevelTest : public MinigameTest {
protected:
    std::vector<std::string> Sources() const override { return {"sample/base", GeneratedMedia(), "sample/game"}; }
    void Show() {
        game->Lua(R"(
            CloseModule("HomeUI")  -- the start-up's home screen would cover the level
            results = {}
            logic = MiniGameLogic.ins.logic
            logic:ShowStageMain(1, function(won) results[#results + 1] = tostring(won) end)
            function pull(name) Engine.SceneObject.Find(name):GetComponent("PZ_Pin"):OnMouseDown() end
        )");
        ASSERT_TRUE(FramesUntil("logic.objLevel ~= nil")) << (errors.empty() ? "" : errors.front());
        Seconds(1);
    }
};

TEST_F(SampleLevelTest, WaterFirstThenTheKeyPinWins) {
    Show();
    game->Lua("pull('WaterPin')");
    Seconds(4);
    game->Lua("pull('KeyPin')");
    Seconds(8);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true");
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Finish'):GetComponent('PZ_TreasureChest').IsOpen)"), "true");
    for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST_F(SampleLevelTest, TheKeyPinFirstWalksTheHeroIntoTheLavaAndAReplayStartsOver) {
    Show();
    game->Lua("pull('KeyPin')");
    Seconds(6);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "false");
    game->Lua("logic:ResetStageMain()");
    Seconds(1);
    game->Lua("pull('WaterPin')");
    Seconds(4);
    game->Lua("pull('KeyPin')");
    Seconds(8);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "false,true");
}

// The level is drawn over the game by the mini-game camera, in its materials' colours.
TEST_F(SampleLevelTest, TheLevelIsDrawnOverTheGameInItsOwnColours) {
    Show();
    RenderPipeline::Instance().RenderFrame();
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetRenderTarget(nullptr);
    const int w = device.screenWidth, h = device.screenHeight;
    const std::vector<uint8_t> pixels = device.ReadPixels(0, 0, w, h);
    GraphicsDevice::WritePng(::testing::TempDir() + "puzzle_level.png", w, h, pixels);
    Camera* camera = GameVars::mainCamera->cameraStack()[0].Get();
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);  // rows come top down
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    };
    const Color hero = at({-3, 0.6f, 0}), lava = at({0, -2.62f, 0}), water = at({0, 1.7f, 0});
    EXPECT_GT(hero.g, 0.6f) << "the hero is green";
    EXPECT_LT(hero.r, 0.4f);
    EXPECT_GT(lava.r, 0.8f) << "the pool holds lava";
    EXPECT_LT(lava.b, 0.2f);
    EXPECT_GT(water.b, 0.8f) << "the shelf holds water";
    for (const auto& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace mavo::testing
namespace mavo::testing {
namespace {
// The sample's demo module as a game script uses it: show, pull in order, win, replay.
TEST_F(SampleLevelTest, TheDemoModulePlaysAndReplaysTheLevel) {
    // The module as the sample's archive holds it, run afresh.
    game->Lua("demo = dofile('demos/puzzle').Start()");
    game->Lua(R"(
        logic = MiniGameLogic.ins.logic
    )");
    ASSERT_TRUE(FramesUntil("logic.objLevel ~= nil"));
    Seconds(1);
    game->Lua("demo.Pull('WaterPin')");
    Seconds(4);
    game->Lua("demo.Pull('KeyPin')");
    Seconds(8);
    EXPECT_EQ(Lua("tostring(demo.results[1])"), "true");
    Seconds(3);
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').isEnableDead)"), "true")
        << "a fresh hero after the replay";
    for (const auto& e : errors) ADD_FAILURE() << e;
}
}  // namespace
}  // namespace mavo::testing
