// Avatar controls from the scripts: the lite body's offset and answers, the complex control's
// body swaps, cells held back for the first body, the hair wait, replaced actions and the
// hidden-cell mask, and the UI preview's turn and default action.

#include "avatar_equipment.h"
#include "character/avatar_control_ui.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {
namespace {

constexpr const char* kHelpers = R"lua(
    HERO = "AvatarRes/Model/Model_hero.mavo3d"
    MAGE = "AvatarRes/Model/Model_mage.mavo3d"
    function complex()
        local c = AvatarControl.Create(true)
        c.objRoot = Engine.SceneObject("owner")
        return c
    end
    function viewName(c) local b = bodyOf(c); return b and b:GetChild(0).name end
)lua";

class AvatarControlTest : public AvatarTest {
protected:
    void WriteSources(const fs::path& extra) override { WriteEquipmentSources(extra); }
    void SetUp() override {
        AvatarTest::SetUp();
        Lua(kEquipTable);
        Lua(kHelpers);
    }
};

TEST_F(AvatarControlTest, TheLiteBodyKeepsItsOffsetAndAnswersWithoutANormalisedTime) {
    Lua(R"(
        owner = Engine.SceneObject("owner")
        c = AvatarControl.Create(false)
        c.objRoot = owner
        c:UpdateOffYFly(0.5)
        c:CreateMain(HERO, nil, 0)
        body = owner.transform:Find("Avatar")
    )");
    EXPECT_EQ(LuaText("body.localPosition.y"), "0.5") << "an offset stored before the body exists";
    Lua("c:UpdateOffYFly(1.25)");
    EXPECT_EQ(LuaText("body.localPosition.y"), "1.25");
    ASSERT_TRUE(FramesUntil("c.mainAnimator ~= nil"));
    Lua("c:Play('Run', nil, 0)");
    Frames(5);
    EXPECT_EQ(LuaText("c:GetNormalizedTime()"), "-1");
    EXPECT_GT(std::stof(LuaText("c:GetAnimationTime('Run')")), 0.5f);
    EXPECT_EQ(LuaText("c:GetAnimationTime('Fly')"), "-1");
    Lua("c:Dispose()");
    EXPECT_EQ(LuaText("c.curAnimationName"), "");
}

TEST_F(AvatarControlTest, AReplacedBodyIsDisposedWhenItArrivesAndTheOldOneStaysUntilTheSwap) {
    Lua(R"(
        c = complex()
        c:CreateMain(HERO, "", 0)
        c:CreateMain(HERO, "", 0)   -- the same model and id: one load only
        c:CreateMain(MAGE, "", 0)
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_EQ(LuaText("viewName(c)"), "Model_mage");
    EXPECT_EQ(LuaText("c.objRoot.transform.childCount"), "1");
    Frames(3);
    EXPECT_EQ(LuaText("Engine.SceneObject.Find('AvatarCache').transform.childCount"), "0")
        << "the hero body that lost the race is gone";
    // A later body loads while the mage stays in place.
    Lua("c:CreateMain(HERO, '', 0)");
    EXPECT_EQ(LuaText("viewName(c)"), "Model_mage");
    ASSERT_TRUE(FramesUntil("viewName(c) == 'Model_hero'"));
    EXPECT_EQ(LuaText("c.objRoot.transform.childCount"), "1");
}

TEST_F(AvatarControlTest, BeforeTheBodyACallbackIsAnsweredAtOnceAndTheActionPlaysLater) {
    Lua(R"(
        c = complex()
        c:CreateMain(HERO, "", 0)
        ended = 0
        c:Play("Run", function() ended = ended + 1 end, 0)
    )");
    EXPECT_EQ(LuaText("ended"), "1");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Run')"));
    Frames(40);
    EXPECT_EQ(LuaText("ended"), "1");
}

TEST_F(AvatarControlTest, ANewBodyWaitsForItsHairCell) {
    Lua(R"(
        c = complex()
        c:CreateMain(HERO, "", 1001)
        c:SetAvatarCell(10, 0)   -- the hair goes while the body loads
    )");
    Frames(20);
    EXPECT_FALSE(LuaTrue("c.curAvatarMain ~= nil")) << "no body without a hair cell";
    Lua("c:SetAvatarCell(10, 1001)");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_EQ(LuaText("viewName(c)"), "Model_hero");
}

TEST_F(AvatarControlTest, WornCellsReplaceTheBodysActionsButPlayTheRequestedOnes) {
    Lua(R"(
        c = complex()
        c:CreateMain(HERO, "", 0)
        c:Play("Stand", nil, 0)
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    Lua("c:SetAvatarCell(3, 302)");
    Frames(1);
    E