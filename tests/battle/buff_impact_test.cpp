// Buff presentation on fighters in the scene: control levels mirrored into state bits, the
// stealth look, and a buff's start and end effects, driven as the scripts drive them.

#include <gtest/gtest.h>

#include "battle/buff_impact_control.h"
#include "battle/fight_control.h"
#include "character/fight_character.h"
#include "character/state_control.h"
#include "config/config_row_utils.h"
#include "effects/effect_manager.h"
#include "platform/engine/scene_object.h"
#include "show_world.h"

namespace mavo::testing {
namespace {

// The kind sits in the millions digits of a buff id.
constexpr int kStun = 30000001;
constexpr int kStealth = 42000001;
constexpr int kRoot = 39000001;
constexpr int kSilence = 40000001;
// A kind without a control action, which lets the effect tests expect state bits of exactly zero.
constexpr int kEffectsOnly = 12000001;

// Gives each test a fighter with id 1, its buff control and a running text of state changes. Both
// pointers are non-owning and are looked up anew in every SetUp.
class Buffs : public ShowWorld {
protected:
    void SetUp() override {
        ShowWorld::SetUp();
        // Loaded ahead, so that effects are whole when they are placed.
        ASSERT_TRUE(Preload("Effect/show/fx_ring.mavo3d"));
        // The scripts' buff rows as the row cache holds them once read.
        BuffConfigUtil::cache.clear();
        auto effects = Make<BuffItemData>();
        effects->id = kEffectsOnly;
        // Takes the kind out of the id: 12000001 / 1000000 is 12, and % 100 keeps the last two
        // digits.
        effects->type = kEffectsOnly / 1000000 % 100;
        // The 0 between the two real ids is deliberate: the effect test expects it to produce no
        // entry.
        effects->startEffectIds = Make<List<int>>(std::vector<int>{501, 0, 502});
        effects->endEffectIds = Make<List<int>>(std::vector<int>{601});
        BuffConfigUtil::cache[kEffectsOnly] = effects;
        Lua("Fighter(1, 1, 0, 0)");
        fighter = FightControl::GetFightRole(1);
        ASSERT_NE(fighter, nullptr);
        control = dynamic_cast<BuffImpactControl*>(fighter->buffImpactControl.Get());
        ASSERT_NE(control, nullptr) << "every fighter gets its buff presentation";
        // The callback notes each change as the bit's value and a sign, "4+ " when set and "4- "
        // when cleared, then passes it on to the fighter, so that listening in does not keep the
        // change from it.
        fighter->stateControl->InitControl(fighter,
                                           StateControl::ChangeCallback([this](int32_t state, bool value) {
                                               changes += std::to_string(state) + (value ? "+ " : "- ");
                                               fighter->OnStateChange(state, value);
                                           }));
    }
    uint32_t Bits() const { return fighter->stateControl->baseState; }

    FightCharacter* fighter = nullptr;
    BuffImpactControl* control = nullptr;
    std::string changes;
};

// The level runs 1, 2, 1, 0, 0 over the five calls, and bit 4 stays set for as long as it is above
// zero. The boolean arguments make no difference to the count.
TEST_F(Buffs, AStunCountsLevelsAndHoldsItsBitUntilTheLastRecover) {
    control->Impact(kStun, true);
    EXPECT_EQ(control->DizzinessLevel(), 1);
    EXPECT_EQ(Bits() & 4u, 4u);
    control->Impact(kStun, false);  // told "not added", it still adds a level
    EXPECT_EQ(control->DizzinessLevel(), 2);
    control->Recover(kStun, true);  // told "force", it still takes one level
    EXPECT_EQ(control->DizzinessLevel(), 1);
    EXPECT_EQ(Bits() & 4u, 4u);
    control->Recover(kStun, false);
    // One recover more than there were impacts, to reach the floor at zero.
    control->Recover(kStun, false);
    EXPECT_EQ(control->DizzinessLevel(), 0) << "never below zero";
    EXPECT_EQ(Bits() & 4u, 0u);
    // Five calls but only two entries: the callback fires when the bit flips, not when the level
    // moves between 1 and 2.
    EXPECT_EQ(changes, "4+ 4- ") << "the state callback hears each change once";
}

TEST_F(Buffs, RootAndSilenceSetTheirOwnBits) {
    control->Impact(kRoot, true);
    control->Impact(kSilence, true);
    // Root holds bit 1 and silence bit 2, so both together give 3, and recovering root alone
    // leaves 2.
    EXPECT_EQ(Bits() & 3u, 3u);
    EXPECT_FALSE(fighter->stateControl->canMove());
    EXPECT_FALSE(fighter->stateControl->canReleaseSkill());
    control->Recover(kRoot, false);
    EXPECT_EQ(Bits() & 3u, 2u);
    control->SetJianYiSuLevel(2);
    EXPECT_EQ(Bits() & 0x10000000u, 0x10000000u) << "the slow level is the scripts' own";
    // A negative level is stored as 0.
    control->SetJianYiSuLevel(-3);
    EXPECT_EQ(control->JianYiSuLevel(), 0);
}

// Two impacts need two recovers: after the first the level is still 1, so both the hidden avatar
// and its bit must remain.
TEST_F(Buffs, StealthHidesTheAvatarUntilItsLastLevelGoes) {
    control->Impact(kStealth, true);
    control->Impact(kStealth, true);
    EXPECT_FALSE(fighter->isAvatarShow());
    EXPECT_EQ(Bits() & 0x20000000u, 0x20000000u);
    control->Recover(kStealth, false);
    EXPECT_FALSE(fighter->isAvatarShow());
    control->Recover(kStealth, false);
    EXPECT_TRUE(fighter->isAvatarShow());
    EXPECT_EQ(Bits() & 0x20000000u, 0u);
}

TEST_F(Buffs, ABuffsEffectsLoopWhileItLastsAndItsEndEffectPlaysOnce) {
    control->ImpactForEffect(kEffectsOnly, true);
    EXPECT_EQ(Bits(), 0u) << "kind 12 has no control action";
    ASSERT_EQ(control->DicEff.size(), 2u) << "start effects 501 and 502; 0 is skipped";
    // A copy of the use, not a reference into the map, so it can still be asked after the entry
    // has been replaced. It turns false once that use is over, even if the pooled object is
    // already serving another.
    const EffectUse first = control->DicEff[501];
    ASSERT_TRUE(first);
    EXPECT_TRUE(first.Get()->isLoop);
    // Counted before the buff is applied again, so an effect created in addition to the replaced
    // ones would raise the number.
    const size_t live = EffectManager::ins().activeEffectList.size();
    control->ImpactForEffect(kEffectsOnly, true);
    EXPECT_EQ(control->DicEff.size(), 2u) << "re-applying replaces, never doubles";
    EXPECT_FALSE(first) << "the replaced effect went back to the pool (and was taken again)";
    EXPECT_EQ(EffectManager::ins().activeEffectList.size(), live) << "no effect made beside the pooled ones";

    control->RecoverForEffect(kEffectsOnly, false);
    // Looping effects 501 and 502 are gone and only end effect 601 is left. The size is asserted
    // first because indexing the map with a missing key could add an entry.
    ASSERT_EQ(control->DicEff.size(), 1u);
    EffectThing* end = control->DicEff[601].Get();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->isLoop);
}

TEST_F(Buffs, AHiddenFighterGetsNoEffectsAndLeavingTheSceneKeepsTheLevels) {
    fighter->SetIsShow(false);
    control->ImpactForEffect(kEffectsOnly, true);
    EXPECT_TRUE(control->DicEff.empty());
    fighter->SetIsShow(true);
    // The call made while hidden left nothing behind, so the buff is applied again to have effects
    // to remove.
    control->ImpactForEffect(kEffectsOnly, true);
    control->Impact(kStun, true);
    // Fetched before the removal empties the map; the object itself survives in the pool, which is
    // why it can be inspected afterwards.
    EffectThing* looping = control->DicEff[502].Get();
    ASSERT_NE(looping, nullptr);
    control->OnRemoveFromScene();
    EXPECT_TRUE(control->DicEff.empty());
    EXPECT_FALSE(looping->sceneObject().activeSelf()) << "back in the pool";
    // Leaving the scene clears only the effects: the stun keeps its level 1 and its bit 4.
    EXPECT_EQ(control->DizzinessLevel(), 1);
    EXPECT_EQ(Bits() & 4u, 4u);
}

TEST_F(Buffs, TheScriptsReachTheControl) {
    Lua(R"(
        local f = SceneCharacterInfoToLua.GetFightCharacter(1)
        local c = f.sceneObject:GetComponent(TypeOf(BuffImpactControl))
        c:Impact(30000001, true)
        expectEq(c.DizzinessLevel, 1)
        c.CantMoveLevel = 3
        expectEq(c.CantMoveLevel, 3)
    )");
    // 5 is stun's bit 4 plus root's bit 1: assigning CantMoveLevel from a script sets the state
    // bit just as an impact does.
    EXPECT_EQ(Bits() & 5u, 5u);
}

}  // namespace
}  // namespace mavo::testing
