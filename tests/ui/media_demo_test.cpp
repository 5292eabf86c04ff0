// The sample's media demo as the tour runs it: a glow between two widgets and cut by its
// panel, a hero on a texture, a mage in a panel, a film and the blurred view over them.

#include "lua_host/lua_facade.h"
#include "media_world.h"
#include "platform/runtime/files.h"
#include "ui/ui_grab_pass_gaussian_blur.h"
#include "ui/ui_model_render.h"
#include "ui/ui_model_texture.h"

namespace mavo::testing {
namespace {

class MediaDemo : public MediaWorld {
protected:
    // The demo runs on the started game's own UI root and cameras.
    bool OwnUi() const override { return false; }
    void WriteSources(const fs::path& extra) override {
        fs::create_directories(extra / "Lua" / "demos");
        fs::copy_file(SourceRoot() / "sample/game/Lua/demos/ui_media.lua", extra / "Lua" / "demos" / "ui_media.lua");
        for (const char* folder : {"Effect", "UI"}) {
            fs::copy(SourceRoot() / "sample/game" / folder, extra / folder, fs::copy_options::recursive);
        }
        // The pictures the effects' materials name.
        fs::copy(fs::path(GeneratedMedia()) / "Effect", extra / "Effect",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        ASSERT_TRUE(GraphicsDevice::WritePng(extra / "UI" / "Media" / "white.png", 4, 4, white));
        fs::create_directories(extra / "Video" / "Story");
        const std::string video = (extra / "Video" / "Story" / "story_intro.mp4").string();
        ASSERT_EQ(std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=320x180:rate=15:duration=2 "
                               "-pix_fmt yuv420p " + video).c_str()),
                  0);
    }
    void SetUp() override {
        MediaWorld::SetUp();
        GameVars::streamingAssetUrl = game->Package().string() + "/";
        // The demo's rows, as the sample's tables give them.
        AddEffectRow(9101, "effects/fx_ui_glow", Vector3(240, 240, 1));
        AddHeroRow(9201, "hero", {1}, {0, 1.0f, 0, 1.3f});
        AddHeroRow(9202, "mage", {0.4f});
        Lua("started = false LuaFacade.fnNotification = function(name) if name == 'VIDEO_PLAYER_START' then started = true end end");
    }
    void TearDown() override {
        LuaFacade::fnNotification = nullptr;
        MediaWorld::TearDown();
    }
};

TEST_F(MediaDemo, TheTourShowsEveryMediaWidget) {
    // As the sample's Main.lua does at "START_UP": the loading screen goes, then the demo starts.
    Lua("SendNotice('updateFinish') SendNotice('OPEN_LOADING_BG_PANEL', false)");
    Lua("Demo = require 'demos.ui_media'; Demo.Start()");
    ASSERT_TRUE(FramesUntil([&] { return LuaTrue("Demo.portrait ~= nil and Demo.inPanel ~= nil and started"); }));
    ASSERT_TRUE(FramesUntil([&] { return LuaTrue("Demo.glow.currEffectMovie ~= nil and Demo.glow.currEffectMovie.isLoaded"); }));
    Frames(20);
    Screenshot("media_demo.png");
    const Color glow = At({-100, 480, 0});
    EXPECT_GT(glow.r, 0.6f) << "the glow over the card";
    EXPECT_LT(glow.b, 0.5f);
    EXPECT_TRUE(Near(At({-170, 380, 0}), Color(0.95f, 0.95f, 0.8f, 1), 0.15f)) << "the badge over the glow";
    EXPECT_TRUE(Near(At({0, 480, 0}), Color(0.05f, 0.06f, 0.1f, 1))) << "the card's panel cuts the glow";
    EXPECT_FALSE(Near(At({170, 380, 0}), Color(0.3f, 0.3f, 0.35f, 1), 0.02f) &&
                 Near(At({170, 300, 0}), Color(0.3f, 0.3f, 0.35f, 1), 0.02f))
        << "the hero stands in its frame";
    Frames(90);
    ASSERT_TRUE(FramesUntil([&] { return LuaTrue("Demo.blur ~= nil and Demo.blur.m_uiTexture ~= nil"); }));
    Frames(3);
    Screenshot("media_demo_blur.png");
    // Under the blurred view the badge's hard edge is soft.
    const Color inside = At({-170, 380, 0}), edge = At({-215, 380, 0});
    EXPECT_LT(inside.r, 0.93f);
    EXPECT_GT(edge.r, 0.2f);
    int errors = 0;
    for (const auto& [level, line] : logs) errors += level >= LogLevel::Error;
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace mavo::testing
