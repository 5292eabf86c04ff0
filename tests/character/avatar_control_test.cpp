// Avatar controls from the scripts: the lite body's offset and answers, the complex control's
// body swaps, cells held back for the first body, the hair wait, replaced actions and the
// hidden-cell mask, and the UI preview's turn and default action.

#include "avatar_equipment.h"
#include "character/avatar_control_ui.h"
#include "platform/animation/animator.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {
namespace {

// complex() gives a control without a body. hero() only asks for one, so the body is still missing
// when it returns, and viewName answers nil until it comes.
constexpr const char* kHelpers = R"lua(
    HERO = "AvatarRes/Model/Model_hero.mavo3d"
    MAGE = "AvatarRes/Model/Model_mage.mavo3d"
    function complex()
        local c = AvatarControl.Create(true)
        c.objRoot = Engine.SceneObject("owner")
        return c
    end
    function hero()
        local c = complex()
        c:CreateMain(HERO, "", 0)
        return c
    end
    function viewName(c) local b = bodyOf(c); return b and b:GetChild(0).name end
)lua";

// No bundles are loaded here, so the tests can watch bodies and parts arrive late. Tests that need
// a part at once call Preload themselves.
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
    // The lite body's node exists at once, as the offset checks show, while its view and animator
    // come later.
    ASSERT_TRUE(FramesUntil("c.mainAnimator ~= nil"));
    Lua("c:Play('Run', nil, 0)");
    Frames(5);
    // The lite control answers -1 for the normalised time even while an action plays, so callers
    // cannot take it for progress.
    EXPECT_EQ(LuaText("c:GetNormalizedTime()"), "-1");
    EXPECT_GT(std::stof(LuaText("c:GetAnimationTime('Run')")), 0.5f);
    // The same -1 stands for an action the model does not have, where Run gives its length.
    EXPECT_EQ(LuaText("c:GetAnimationTime('Fly')"), "-1");
    Lua("c:Dispose()");
    EXPECT_EQ(LuaText("c.curAnimationName"), "");
}

TEST_F(AvatarControlTest, AReplacedBodyIsDisposedWhenItArrivesAndTheOldOneStaysUntilTheSwap) {
    Lua(R"(
        c = hero()
        c:CreateMain(HERO, "", 0)   -- the same model and id: one load only
        c:CreateMain(MAGE, "", 0)
    )");
    // Three requests are out but the last one decides: the mage has to win even if the hero
    // finishes loading first.
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_EQ(LuaText("viewName(c)"), "Model_mage");
    // A single child under the owner shows that the hero body was never put in beside the mage.
    EXPECT_EQ(LuaText("c.objRoot.transform.childCount"), "1");
    // Destroyed objects leave the hierarchy with the frames, so the cache is counted a little
    // later.
    Frames(3);
    EXPECT_EQ(LuaText("Engine.SceneObject.Find('AvatarCache').transform.childCount"), "0")
        << "the hero body that lost the race is gone";
    // A later body loads while the mage stays in place.
    Lua("c:CreateMain(HERO, '', 0)");
    // The request alone changes nothing in view; the owner is not left without a body while the
    // new one loads.
    EXPECT_EQ(LuaText("viewName(c)"), "Model_mage");
    ASSERT_TRUE(FramesUntil("viewName(c) == 'Model_hero'"));
    EXPECT_EQ(LuaText("c.objRoot.transform.childCount"), "1");
}

TEST_F(AvatarControlTest, BeforeTheBodyACallbackIsAnsweredAtOnceAndTheActionPlaysLater) {
    Lua(R"(
        c = hero()
        ended = 0
        c:Play("Run", function() ended = ended + 1 end, 0)
    )");
    // No frame has run yet, so the callback was answered inside Play and not by an animation.
    EXPECT_EQ(LuaText("ended"), "1");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Run')"));
    // Long enough for the delayed action to play on. The count stays at 1, so the callback was not
    // kept for a second call.
    Frames(40);
    EXPECT_EQ(LuaText("ended"), "1");
}

TEST_F(AvatarControlTest, ANewBodyWaitsForItsHairCell) {
    // The body is asked for with hair 1001, and cell 10 is the hair's. Emptying that cell takes
    // away what the body waits for.
    Lua(R"(
        c = complex()
        c:CreateMain(HERO, "", 1001)
        c:SetAvatarCell(10, 0)   -- the hair goes while the body loads
    )");
    // The body gets 20 frames in which it could have come, so its absence is due to the missing
    // hair and not to loading.
    Frames(20);
    EXPECT_FALSE(LuaTrue("c.curAvatarMain ~= nil")) << "no body without a hair cell";
    // Wearing the hair again is enough to release the body; CreateMain is not called a second
    // time.
    Lua("c:SetAvatarCell(10, 1001)");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    EXPECT_EQ(LuaText("viewName(c)"), "Model_hero");
}

// An after-image of a body wearing animated hair holds a frozen copy of each, the hair's under
// the body copy's head, and both fade together.
TEST_F(AvatarControlTest, AnAfterimageHoldsTheHairUnderTheBodysHeadAndFadesBoth) {
    // Display 1002 is added to the table for this test: the guard model worn as hair on the Head
    // bone. hairWorn also asks for a child, since the cell's node can be there before its view.
    Lua(R"(
        EQUIP.equipDisplay[1002] = {resUrl = "AvatarRes/Model/Model_guard.mavo3d", type = 1, attachType = 0,
                                    thingList = {{bindInfo = {boneName = "Head"}}}}
        c = hero()
        c:SetAvatarCell(10, 1002)
        function hairWorn()
            local head = c:FindBone("Head")
            local cell = head and head:Find("SkeletonMovie_Cell")
            return cell ~= nil and cell.childCount > 0
        end
        function alphaOf(transform)
            return transform.sceneObject:GetComponentInChildren(TypeOf(Engine.Renderer)).material:GetColor("_Color").a
        end
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil and hairWorn()"));
    // The copy's head must have exactly one child, so GetChild(0) is sure to be the hair's copy
    // and not some other part.
    Lua(R"(
        thing = c:CreateShadowThing()
        thing.lifeTime = 1
        copyHead = BattleTools.FindChildRecursive(thing.transform, "Head")
        assert(copyHead ~= nil and copyHead.childCount == 1, "the hair's copy hangs under the copy's head")
        hairCopy = copyHead:GetChild(0)
        bodyCopy = thing.transform:GetChild(0)
    )");
    // With a life of 1, these 15 frames are about half of it, hence an alpha near 0.5. The 16 that
    // follow take it past its end.
    Frames(15);
    EXPECT_NEAR(std::stof(LuaText("alphaOf(bodyCopy)")), 0.5f, 0.05f);
    EXPECT_NEAR(std::stof(LuaText("alphaOf(hairCopy)")), 0.5f, 0.05f) << "the hair fades with the body";
    Frames(16);
    // The script variables still refer to the destroyed objects, so they are tested with IsNull.
    EXPECT_TRUE(LuaTrue("IsNull(thing) and IsNull(hairCopy)"));
}

TEST_F(AvatarControlTest, WornCellsReplaceTheBodysActionsButPlayTheRequestedOnes) {
    Lua(R"(
        c = hero()
        c:Play("Stand", nil, 0)
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    // Display 302 replaces Stand by Attack. The body shows Attack, while the control goes on
    // naming the action that was asked for.
    Lua("c:SetAvatarCell(3, 302)");
    Frames(1);
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Attack')"))
        << "the replacement takes effect at once";
    EXPECT_EQ(LuaText("c.curAnimationName"), "Stand");
    Lua("c:SetAvatarCell(3, 0)");
    Frames(1);
    // Taking the cell off must also remove its replacement, or Attack would go on standing in for
    // Stand.
    EXPECT_EQ(LuaText("c.dicReplaceAct.Count"), "0");
    // Two run replacements: the one shown last decides, hiding either restores plain "Run".
    Lua("c:SetAvatarCell(2, 303); c:SetAvatarCell(28, 304); c:Play('Run', nil, 0)");
    Frames(1);
    // Display 303 came first and 304 last, so the action of 304 plays.
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Dead')"));
    // This hides the cell that did not decide, and even so Run comes back: the replacement is
    // dropped for the action as a whole.
    Lua("c:SetAvatarCellVisible(2, false)");
    Frames(1);
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Run')"));
}

TEST_F(AvatarControlTest, TheMaskHidesCellsNowAndLaterAndARemovedCellIsRefusedOnArrival) {
    // Loaded beforehand so that showing and hiding can be checked right after each call, without
    // frames in between.
    ASSERT_TRUE(Preload({kSword, "AvatarRes/Model/Model_guard.mavo3d"}));
    Lua(R"(
        c = hero()
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    Lua("c:SetAvatarCell(3, 301); weapon = c:FindBone('Weapon')");
    EXPECT_EQ(LuaText("weapon.childCount"), "1");
    Lua("c:SetAvatarCellVisible(3, false)");
    EXPECT_EQ(LuaText("weapon.childCount"), "0") << "hidden at once, parked away";
    // The wing's cell is hidden before anything is worn on it, so the mask has to be kept per cell
    // and read again when a part is put on.
    Lua("chest = c:FindBone('Chest'); c:SetAvatarCellVisible(2, false); c:SetAvatarCell(2, 201)");
    EXPECT_TRUE(LuaTrue("chest:Find('SkeletonMovie_Cell') == nil")) << "a wing worn later stays hidden";
    // Cell 0 without a flag clears the whole mask, so the weapon and the wing both return.
    Lua("c:SetAvatarCellVisible(0)");
    EXPECT_EQ(LuaText("weapon.childCount"), "1");
    EXPECT_TRUE(LuaTrue("chest:Find('SkeletonMovie_Cell') ~= nil"));
    // A body cell is ignored; a removal takes the worn weapon off.
    Lua("c:SetAvatarCell(6, 301); c:SetAvatarCell(3, 0)");
    EXPECT_EQ(LuaText("weapon.childCount"), "0");
}

TEST_F(AvatarControlTest, ACellRemovedWhileItLoadsIsDisposedWhenItArrives) {
    ASSERT_TRUE(Preload({kSword}));
    Lua(R"(
        c = hero()
    )");
    // The first body must be in place, so that the next CreateMain is a swap and not a first load.
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    // A second body: cells asked for during its swap wait for it.
    Lua(R"(
        c:CreateMain(MAGE, "", 0)
    )");
    Lua("c:SetAvatarCell(3, 301)");
    // Taken back while the mage is still loading, so the sword request must not come to life when
    // the swap is done.
    Lua("c:SetAvatarCell(3, 0)");
    ASSERT_TRUE(FramesUntil("viewName(c) == 'Model_mage'"));
    EXPECT_EQ(LuaText("c:FindBone('Weapon').childCount"), "0");
    EXPECT_TRUE(LuaTrue("Engine.SceneObject.Find('Weapon_sword') == nil")) << "disposed, not parked";
}

// A control let go of (a light character removed) takes with it what waits under the avatar
// cache root for it: a body still loading, and the parts of a hidden cell.
TEST_F(AvatarControlTest, WhatWaitsForAControlGoesWithIt) {
    // With the sword loaded, it is worn and parked within one script, which the assertion inside
    // checks before the control is dropped.
    ASSERT_TRUE(Preload({kSword}));
    Lua(R"(
        armed = hero()
        cache = Engine.SceneObject.Find("AvatarCache").transform
    )");
    ASSERT_TRUE(FramesUntil("armed.curAvatarMain ~= nil"));
    // Two ways of leaving something in the cache: armed has a finished part parked there, while c
    // is dropped with two bodies still loading. The first assertion proves that the cache was not
    // empty to begin with. Lua finalises an object in one collection and frees it in a later one,
    // hence the two calls.
    Lua(R"(
        armed:SetAvatarCell(3, 301)
        armed:SetAvatarCellVisible(3, false)
        assert(cache.childCount == 1, "the hidden sword is parked")
        Engine.Destroy(armed.objRoot)
        armed = nil
        c = hero()
        c:CreateMain(MAGE, "", 0)   -- the hero's body is disposed on arrival, the mage's waits
        c = nil
        collectgarbage()
        collectgarbage()
    )");
    // Time for both loads to arrive after their control is gone; neither body may stay behind in
    // the cache.
    Frames(60);
    EXPECT_EQ(LuaText("cache.childCount"), "0");
}

// A pause asked for while no view can take it holds once one arrives: the lite body's first
// view and a complex control's swapped-in body both stand still until the action resumes.
TEST_F(AvatarControlTest, APauseAskedBeforeTheViewHoldsWhenTheBodyArrives) {
    // Speed and pause are both set before the lite view exists, so the control has to remember
    // them separately.
    Lua(R"(
        lite = AvatarControl.Create(false)
        lite.objRoot = Engine.SceneObject("owner")
        lite:CreateMain(HERO, nil, 0)
        lite:Play("Run", nil, 0)
        lite:SetAnimationSpeed(0.5)
        lite:PauseAction()
        c = hero()
    )");
    ASSERT_TRUE(FramesUntil("lite.mainAnimator ~= nil and c.curAvatarMain ~= nil"));
    // The pause wins over the stored speed of 0.5, which returns on resuming instead of a plain 1.
    EXPECT_EQ(LuaText("lite.mainAnimator.speed"), "0");
    Lua("lite:ResumeAction()");
    EXPECT_EQ(LuaText("lite.mainAnimator.speed"), "0.5");
    // The pause is taken by the hero's animator here, so the mage that replaces it has to be given
    // both the action and the pause.
    Lua(R"(
        c:Play("Run", nil, 0)
        c:PauseAction()
        c:CreateMain(MAGE, "", 0)
    )");
    ASSERT_TRUE(FramesUntil("viewName(c) == 'Model_mage'"));
    EXPECT_EQ(LuaText("c.mainAnimator.speed"), "0") << "the new body arrives paused";
    EXPECT_TRUE(LuaTrue("c.mainAnimator:GetCurrentAnimatorStateInfo(0):IsName('Run')"));
    Lua("c:ResumeAction()");
    // No speed was set on this control, so it resumes at 1.
    EXPECT_EQ(LuaText("c.mainAnimator.speed"), "1");
}

// An animated part's view comes frames after its cell is shown: it then takes the avatar's
// speed, and an animated mount worn from the start then carries the body.
TEST_F(AvatarControlTest, AnAnimatedPartTakesTheSpeedAndAnAnimatedMountItsRiderOnceItsViewIsMade) {
    ASSERT_TRUE(Preload({"AvatarRes/Model/Model_guard.mavo3d", "AvatarRes/Model/Model_mage.mavo3d"}));
    // Both cells are worn before the body is even asked for. Display 102 makes the mage model a
    // mount that carries its rider on its Head bone.
    Lua(R"(
        EQUIP.equipDisplay[102] = {resUrl = MAGE, aniId = "", type = 1, attachType = 1,
                                   thingList = {{bindInfo = {boneName = "Head"}}}}
        c = complex()
        c:SetAnimationSpeed(0.5)
        c:SetAvatarCell(2, 201)
        c:SetAvatarCell(1, 102)
        c:CreateMain(HERO, "", 0)
        function partAnimator()
            local chest = c:FindBone("Chest")
            local part = chest and chest:Find("SkeletonMovie_Cell")
            return part and part.sceneObject:GetComponentInChildren(TypeOf(Engine.Animator))
        end
    )");
    ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil and partAnimator() ~= nil"));
    EXPECT_EQ(LuaText("partAnimator().speed"), "0.5");
    // The body arrives under the owner first and moves once the mount's view brings the bone.
    ASSERT_TRUE(FramesUntil("bodyOf(c).parent ~= c.objRoot.transform"));
    EXPECT_EQ(LuaText("bodyOf(c).parent.name"), "Head");
    // The hero has a Head of its own, so the name alone proves little; the parent must lie inside
    // the mount's cell.
    EXPECT_TRUE(LuaTrue("bodyOf(c).parent:IsChildOf(c.objRoot.transform:Find('SkeletonMovie_Cell'))"));
    // A bone that is late must not be reported like one that is missing, which does log this
    // error.
    EXPECT_EQ(Logged(LogLevel::Error, "装备绑定失败!"), 0) << "the mount's bone was only on its way";
}

TEST_F(AvatarControlTest, APreviewTurnsByItsAngleTwiceAndFallsBackToItsDefaultAction) {
    ASSERT_TRUE(Preload({"AvatarRes/Model/Model_hero.mavo3d"}));
    auto parent = SceneObject::Create("panel");
    auto preview = Make<AvatarControlUI>();
    preview->CreateModel("hero", 0, parent->transform(), "", {0, 30, 0}, "Stand");
    Transform* node = parent->transform().Find("avatar_root/hero");
    ASSERT_NE(node, nullptr);
    // The angle is read in world space: 30 asked for and applied twice makes 60.
    EXPECT_NEAR(node->eulerAngles().y, 60, 1e-3);
    // The body is built from the loaded model over the next frames.
    ASSERT_TRUE(FramesUntil([&] { return preview->m_avatarControl->mainAnimator() != nullptr; }));
    Animator* animator = preview->m_avatarControl->mainAnimator();
    preview->PlayerAction("Attack");
    // Checked before any frame runs, so the transition was begun by the call itself.
    EXPECT_TRUE(animator->IsInTransition(0)) << "a cross-fade, not a cut";
    EXPECT_EQ(preview->m_avatarControl->curAnimationName(), "Attack");
    preview->PlayerAction("Attack");  // already playing: nothing
    bool backToStand = false;
    // The loop stops at the first sight of Stand; 60 frames is just the limit for an action that
    // never falls back.
    for (int i = 0; i < 60 && !backToStand; ++i) {
        Frames(1);
        backToStand = preview->m_avatarControl->curAnimationName() == "Stand";
    }
    EXPECT_TRUE(backToStand) << "the end of the action fades back to the default";
    preview->Dispose();
    // The preview's objects leave the panel with the next frame, so the children are counted after
    // it.
    Frames(1);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

}  // namespace
}  // namespace mavo::testing
