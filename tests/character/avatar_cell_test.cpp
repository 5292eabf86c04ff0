// Equipment cells on a complex avatar and alone in a preview: binding to bones, a missing
// bone, a mount carrying the body, animated parts choosing their action, a record that is
// missing, and the display of a part-wise template.

#include "avatar_equipment.h"
#include "character/avatar_control_ui.h"
#include "platform/engine/scene_object.h"

namespace mavo::testing {
namespace {

// Each test starts with a complex avatar c whose hero body is in place and whose equipment bundles
// are loaded.
class AvatarCellTest : public AvatarTest {
protected:
    void WriteSources(const fs::path& extra) override { WriteEquipmentSources(extra); }
    void SetUp() override {
        AvatarTest::SetUp();
        Lua(kEquipTable);
        // With the bundles loaded beforehand, a plain part is bound inside SetAvatarCell itself,
        // so tests can look at the bone without running frames.
        ASSERT_TRUE(Preload({kSword, kHorse, kTrio}));
        Lua(R"(
            c = AvatarControl.Create(true)
            c.objRoot = Engine.SceneObject("owner")
            c:CreateMain("AvatarRes/Model/Model_hero.mavo3d", "", 0)
        )");
        // The body is built over several frames, and the bones that the tests look up come with
        // it.
        ASSERT_TRUE(FramesUntil("c.curAvatarMain ~= nil"));
    }
};

TEST_F(AvatarCellTest, AWeaponHangsOnItsBoneAndJoinsTheAvatarsMaterials) {
    // The start queue is set before the sword is worn, so the part has to pick it up on joining.
    Lua("c.avatarMaterial:SetStartRenderQ(3000); c:SetAvatarCell(3, 301); sword = c:FindBone('Weapon'):GetChild(0)");
    EXPECT_EQ(LuaText("sword.name"), "Weapon_sword");
    EXPECT_EQ(LuaText("sword.localPosition.magnitude"), "0");
    EXPECT_EQ(LuaText("sword.sceneObject.layer"), LuaText("c:FindBone('Weapon').sceneObject.layer"));
    // The part's first renderer starts at the avatar's start queue, as the body's does.
    EXPECT_EQ(LuaText("sword.sceneObject:GetComponentInChildren(TypeOf(Engine.Renderer)).sharedMaterial.renderQueue"), "3000");
}

TEST_F(AvatarCellTest, APartWhoseBoneIsMissingIsLeftAtTheSceneRoot) {
    Lua("c:SetAvatarCell(28, 2801); hat = Engine.SceneObject.Find('Weapon_sword')");
    // The part is still built when its bone is not found; what fails is the binding, which is
    // reported once with the bone and the bundle.
    EXPECT_EQ(Logged(LogLevel::Error, "装备绑定失败!\tbonename:NoSuchBone\tAvatarRes/Weapon/Weapon_sword.mavo3d"), 1);
    EXPECT_TRUE(LuaTrue("hat.transform.parent == nil"));
    // Without a parent the local height is also the world height.
    EXPECT_EQ(LuaText("hat.transform.localPosition.y"), "3");
}

TEST_F(AvatarCellTest, AMountCarriesTheBodyUntilItIsHidden) {
    Lua("c:SetAvatarCell(1, 101); body = bodyOf(c)");
    // The chain is now owner, horse, saddle, body, with the body raised by 0.5 on the saddle.
    EXPECT_EQ(LuaText("body.parent.name"), "Saddle");
    EXPECT_EQ(LuaText("body.localPosition.y"), "0.5");
    Lua("horse = Engine.SceneObject.Find('Mount_horse')");
    EXPECT_EQ(LuaText("horse.transform.parent.name"), "owner");
    Lua("c:SetAvatarCellVisible(1, false)");
    // The body goes back to the owner with its offset cleared. Left on the saddle, it would vanish
    // along with the inactive horse.
    EXPECT_EQ(LuaText("body.parent.name"), "owner");
    EXPECT_EQ(LuaText("body.localPosition.magnitude"), "0");
    EXPECT_EQ(LuaText("horse.transform.parent.name"), "AvatarCache");
    EXPECT_FALSE(LuaTrue("horse.activeSelf"));
}

TEST_F(AvatarCellTest, AnAnimatedPartPlaysTheAvatarsActionOrStand) {
    // The action is already playing when the two parts are put on, so they have to ask the avatar
    // for it.
    Lua("c:Play('Attack', nil, 0); c:SetAvatarCell(2, 201); c:SetAvatarCell(3, 203)");
    Lua(R"(
        function partState(bone)
            local part = c:FindBone(bone):Find("SkeletonMovie_Cell")
            local animator = part and part.sceneObject:GetComponentInChildren(TypeOf(Engine.Animator))
            return animator and animator:GetCurrentAnimatorStateInfo(0)
        end
    )");
    // partState gives nil until the part's view and animator exist, so this waits for both parts.
    ASSERT_TRUE(FramesUntil("partState('Chest') ~= nil and partState('Hips') ~= nil"));
    Frames(1);
    EXPECT_TRUE(LuaTrue("partState('Chest'):IsName('Attack')"));
    EXPECT_TRUE(LuaTrue("partState('Hips'):IsName('Stand')")) << "the part lacks the avatar's action";
}

TEST_F(AvatarCellTest, ADisplayWithoutARecordIsWornAndBuildsNothing) {
    Lua("c:SetAvatarCell(3, 99)");
    EXPECT_EQ(Logged(LogLevel::Error, "EquipDisplayInfo error \t3\t99"), 1);
    // The bone stays empty, so a missing record costs one error and leaves the avatar as it was.
    EXPECT_EQ(LuaText("c:FindBone('Weapon').childCount"), "0");
}

TEST_F(AvatarCellTest, APreviewOfAPartWiseTemplateCopiesItOnce) {
    auto parent = SceneObject::Create("panel");
    // A layer other than the default, so the check below shows that the copy takes the panel's
    // layer.
    parent->SetLayer(5);
    auto preview = Make<AvatarControlUI>();
    preview->CreateCell(parent->transform(), 2, 202, {0, 45, 0}, "Stand");
    // The node is named after the cell type and the display id.
    Transform* node = parent->transform().Find("2_202");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->GetChild(0).name(), "Wing_trio");
    EXPECT_EQ(node->GetChild(0).childCount(), 3) << "the whole template, not its children one by one";
    // The turn is put on the node, so the copied template below it keeps its own rotation.
    EXPECT_NEAR(node->localEulerAngles().y, 45, 1e-3);
    EXPECT_EQ(node->GetChild(0).layer(), 5);
    preview->Dispose();
}

}  // namespace
}  // namespace mavo::testing
