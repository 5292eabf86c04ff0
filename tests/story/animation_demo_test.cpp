// The sample's animation plot, played by its demo script on the sample's plot blob and hero
// templates: where the characters, the camera and the UI end up.

#include <gtest/gtest.h>

#include "anim_stage.h"
#include "character/fight_character.h"
#include "platform/engine/transform.h"

namespace mavo::testing {
namespace {

// Plots may be empty because sample/game is packed after the fixture's content and replaces its
// blob. The demo script makes the stage itself, so the fixture makes none.
class AnimationDemo : public AnimStage {
protected:
    std::string Plots() const override { return ""; }
    std::vector<std::string> MoreSources() const override { return {"sample/game"}; }
    bool MakesStage() const override { return false; }
    void SetUp() override {
        AnimStage::SetUp();
        // Has to follow the base SetUp, which creates `lua`. Scripts are read straight from the
        // source tree, not from the package.
        lua->SetFileSource([](std::string_view name) -> std::optional<std::string> {
            return files::ReadText(SourceRoot() / "sample/game/Lua" / (std::string(name) + ".lua"));
        });
    }
    void Play(double seconds) { Seconds(seconds); }
    Vector3 At(int id) { return AnimationModule::ins->GetObject(id)->transform().localPosition(); }
    static bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }
};

TEST_F(AnimationDemo, TheGateWaitsForItsJumpAndEndsWithTheStageCleared) {
    Lua(R"(
        demo = require "demos.story_anim"
        demo.Start(function() demoDone = true end)
    )");
    // The fixture left `stage` null; AniCamera and the checks below need the one the script made.
    stage = AnimationModule::ins.Get();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(AniCamera().enabled());
    ASSERT_NE(stage->GetObject(501), nullptr);
    ASSERT_NE(stage->GetObject(502), nullptr);
    EXPECT_EQ(dynamic_cast<FightCharacter*>(stage->GetObject(501))->curAnimationName(), "Attack");

    // 225 frames of 1/30 s, after which the plot must have reached its gate and still be held
    // there.
    Play(7.5);
    // Aria paced three times and is back where it was born; the plot waits.
    EXPECT_TRUE(Near(At(502), Vector3(1.5f, 0, -6)));
    EXPECT_NEAR(stage->GetObject(501)->transform().localEulerAngles().y, 30, 1e-3);
    // Nodes 6 and 7 come three times, once for each pacing, and the list stops at 11 because the
    // plot waits there.
    EXPECT_EQ(Executed(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6, 7, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(Near(AniCamera().transform().localPosition(), Vector3(0, 1.5f, -1))) << "the shake took itself back";
    EXPECT_FALSE(MainView::ins->GetViewContainer("UIBaseView")->activeSelf());
    EXPECT_TRUE(MainView::ins->GetViewContainer("UITopView")->activeSelf());
    EXPECT_FALSE(LuaTrue("demo.Jumped()"));
    // LuaText gives a missing value as the text "nil", so this says that no plot has ended yet.
    EXPECT_EQ(LuaText("demo.Ended()"), "nil");

    // 45 more frames, nine seconds in all, take the plot past the jump to node 14, its last.
    Play(1.5);
    EXPECT_TRUE(LuaTrue("demo.Jumped()"));
    EXPECT_EQ(LuaText("demo.Ended()"), "1001");
    EXPECT_TRUE(LuaTrue("demoDone")) << "the demo says when it is over";
    EXPECT_EQ(Executed().back(), 14);
    EXPECT_TRUE(MainView::ins->GetViewContainer("UIBaseView")->activeSelf()) << "the plot showed the UI again";
    EXPECT_FALSE(AniCamera().enabled()) << "the mode is left";
    EXPECT_EQ(stage->GetObject(501), nullptr);
    EXPECT_TRUE(AniOperateObjectNode::pool().empty());
    EXPECT_EQ(Logged(LogLevel::Exception, "[Animation Module]"), 0) << "every node started";
}

}  // namespace
}  // namespace mavo::testing
