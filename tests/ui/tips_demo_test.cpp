// The sample's tips demo in the started game: the tips go through `TipCenter`, the tip modules
// come from the module table with their views, and what they show is checked on the frame.


#include "core/game_vars.h"
#include "core/module_manager.h"
#include "harness.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/system_got_tip_item.h"
#include "ui/system_tips.h"

namespace mavo::testing {
namespace {

class TipsDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
                                         std::vector<std::string>{"demo=tips"});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        game->Lua("demo = require 'demos.tips'");
    }
    void TearDown() override {
        game.reset();
        Log::SetSink(nullptr);
    }
    std::string Lua(const std::string& expression) { return game->LuaText("tostring(" + expression + ")"); }
    bool FramesUntil(const std::string& condition) {
        return mavo::testing::FramesUntil(*game, [&] { return Lua(condition) == "true"; });
    }
    /// The colour of the drawn frame under a point of the UI.
    std::array<int, 3> PixelUnder(const Transform& place) {
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        const int width = device.screenWidth, height = device.screenHeight;
        std::vector<uint8_t> pixels = device.ReadPixels(0, 0, width, height);
        GraphicsDevice::WritePng(::testing::TempDir() + "tips_demo.png", width, height, pixels);
        const Vector3 screen = GameVars::uiCamera->WorldToScreenPoint(place.position());
        const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        const uint8_t* c = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {c[0], c[1], c[2]};
    }

    std::unique_ptr<Harness> game;
    std::vector<std::string> errors;
};

TEST_F(TipsDemoTest, EveryKindOfTipShowsWithItsTextBadgeAndSettingsWork) {
    ASSERT_TRUE(FramesUntil("#demo.Shown().SystemTip > 0 and #demo.Shown().SystemGotTip >= 2 and "
                            "demo.Shown().popsApart and #demo.Shown().SystemAttrTip >= 2"));
    EXPECT_EQ(Lua("demo.SystemTipType()"), "1") << "the strip took the script's type";
    EXPECT_EQ(Lua("demo.Shown().SystemAttrTip[1]"), "atk+12");
    EXPECT_EQ(Lua("demo.Shown().SystemAttrTip[2]"), "def-3");
    EXPECT_NE(Lua("table.concat(demo.Shown().SystemGotTip, ' / ')").find("Got [ffd24a]"), std::string::npos)
        << "an item line from the game's item row and text";

    // The strip's label scrolls with the coin drawn over the spaces that stand for it, inside
    // the text rather than beside it.
    auto& strip = dynamic_cast<SystemTip&>(ModuleManager::instance().GetModule("SystemTip"));
    SystemGotTipItem& item = *strip.m_labelTip;
    EXPECT_EQ(item.label->text(), "Welcome to the " + std::string(10, ' ') + " fair!");
    ASSERT_TRUE(item.icon->sceneObject().activeInHierarchy());
    // The text comes in from the right: on until the coin has scrolled into the middle.
    ASSERT_TRUE(mavo::testing::FramesUntil(*game, [&] {
        return GameVars::uiCamera->WorldToScreenPoint(item.icon->transform().position()).x <=
               static_cast<float>(GraphicsDevice::Instance().screenWidth) * 0.6f;
    })) << "the strip does not scroll";
    EXPECT_EQ(item.icon->spriteName(), "gold");
    const float width = static_cast<float>(item.label->width());
    const float left = -item.label->pivotOffset().x * width;
    const float x = item.icon->transform().localPosition().x;
    EXPECT_GT(x, left + width * 0.3f) << "the coin is left of its place";
    EXPECT_LT(x, left + width * 0.8f) << "the coin is right of its place";
    // Steady until the frame is drawn: the scroll moves the label, not the coin within it.
    const std::array<int, 3> coin = PixelUnder(item.icon->transform());
    EXPECT_GT(coin[0], 180);
    EXPECT_GT(coin[1], 140);
    EXPECT_LT(coin[2], 110) << "the coin is drawn in gold";

    // The badge lights after its countdown, and the music switch reaches the preferences.
    ASSERT_TRUE(FramesUntil("demo.BadgeShown()"));
    for (int i = 0; i < 70; ++i) {
        game->Lua("demo.Update()");
        game->Frames(1);
    }
    EXPECT_EQ(Preferences::GetInt("GameQuality_BGM"), 1);
    for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The base's own tip modules, with no demo sending tips of its own.
class PopTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia()});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
    }
    std::unique_ptr<Harness> game;
};

// Clearing hides the labels while their times run on, so the next tips come to the oldest
// label before its time is up; each of them shows all the same.
TEST_F(PopTipsTest, TipsAfterAClearShowEvenOnALabelTheClearHid) {
    game->Lua("TipCenter.ShowPopTip('before')");
    ASSERT_TRUE(mavo::testing::FramesUntil(*game, [&] {
        return game->LuaText("tostring(ModuleManager.instance:HasModule('SystemGotTip'))") == "true";
    }));
    game->Frames(2);
    game->Lua(R"(
        TipCenter.ClearPopTip()
        for _, text in ipairs({"one", "two", "three", "four", "five"}) do TipCenter.ShowPopTip(text) end
        seen = {}
        local view = ModuleManager.instance:GetModule("SystemGotTip"):GetView()
        GameHeartbeat.updates[#GameHeartbeat.updates + 1] = function()
            local items = view:GetComponentsInChildren(TypeOf(SystemGotTipItem), true)
            for i = 0, items.Count - 1 do
                local item = items:get_Item(i)
                if item.sceneObject.activeInHierarchy and item.selfWidget.alpha > 0.5 then seen[item.label.text] = true end
            end
        end
    )");
    game->Frames(90);  // five starts, 0.4 s apart, within three seconds
    for (const char* text : {"one", "two", "three", "four", "five"})
        EXPECT_EQ(game->LuaText(std::string("tostring(seen['") + text + "'])"), "true") << text << " never showed";
}

// The coin of a pop tip stands on the line, wherever its tag falls in the text.
TEST_F(PopTipsTest, AnIconSitsAtOneHeightWhateverLetterComesBeforeIt) {
    game->Lua(R"(
        heights = {}
        for _, text in ipairs({"Got [icon]gold[/icon] now", "end[icon]gold[/icon]", "dot.[icon]gold[/icon]",
                               "hey[icon]gold[/icon]", "[icon]gold[/icon] first"}) do
            TipCenter.ShowPopTip(text)
        end
        GameHeartbeat.updates[#GameHeartbeat.updates + 1] = function()
            if not ModuleManager.instance:HasModule("SystemGotTip") then return end
            local items = ModuleManager.instance:GetModule("SystemGotTip"):GetView():GetComponentsInChildren(TypeOf(SystemGotTipItem), true)
            for i = 0, items.Count - 1 do
                local item = items:get_Item(i)
                if item.sceneObject.activeInHierarchy and item.icon.sceneObject.activeSelf then
                    heights[item.label.text] = item.icon.transform.localPosition.y
                end
            end
        end
    )");
    game->Frames(120);
    game->Lua(R"(
        local first, count = nil, 0
        for text, y in pairs(heights) do
            count = count + 1
            first = first or y
            assert(y == first, "'" .. text .. "' puts its coin at " .. y .. ", another tip at " .. first)
        end
        assert(count == 5, count .. " tips showed a coin")
    )");
}

}  // namespace
}  // namespace mavo::testing
