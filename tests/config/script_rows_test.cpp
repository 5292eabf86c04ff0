// Rows of tables the scripts hold, converted into typed records and cached by id.

#include "config/config_row_utils.h"
#include "config_fixture.h"

namespace mavo::test {

namespace {

// Each test opens a script state holding a small DB of rows and two lookup functions, then reads
// rows through the config utilities and checks the typed records they return. Both lookup
// functions raise a script-side counter before they search, so misses are counted too and a cached
// answer shows as an unchanged count. The rows leave out many fields, which is what brings the
// default values into play.
class ScriptRowsTest : public ConfigTest {
protected:
    // The state has to be open before the chunk runs, and the chunk has to run before a utility
    // asks for a row.
    ScriptRowsTest() {
        OpenState();
        Run(R"lua(
            requests = 0
            DB = {
                skill = {
                    [1] = { name = "slash", cd = 1.5, move = 0, moveToTarget = true, canMove = true, needFollowTo = true,
                            table_hit_effect_cfg = { {1, 2}, {3.5} } },
                    [2] = { move = "2.5", needTarget = true, playID = 9, autoFight = false, needRunTo = true },
                },
                aoe = { [1] = { objCount = {3, 5}, radius = 2 }, [2] = { width = 1 } },
                buff = { [12345678] = { name = "burn", buffType = 2, addEffectIds = {4, 5} }, [999999] = { buffType = 7 } },
                buffObject = { [12345678] = { clientTouchBuffDistance = 3 } },
                map = { [1] = { map_res = "town", scene_id = 0, map_pos = { x = 4 }, camera_rot = { x = 1, y = 2, z = 3 } } },
                npc = { [1] = { name = "smith", resID = 2.5 } },
            }
            function LuaPort_Get_DBSingleCfg(name, id)
                requests = requests + 1
                return DB[name] and DB[name][id]
            end
            function LuaPort_Get_DBSingleCfgValue(name, id, key)
                requests = requests + 1
                local row = DB[name] and DB[name][id]
                return row and row[key]
            end
        )lua");
    }
    int Requests() { return static_cast<int>(state->GetTable("_G").Get<double>("requests")); }
};

}  // namespace

TEST_F(ScriptRowsTest, SkillRowsFollowTheirDefaultsAndMissesAreAskedAgain) {
    SkillItemData* slash = SkillUtil::GetSkillItemCfg(1);
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->name, "slash");
    EXPECT_FLOAT_EQ(slash->cdTime, 1.5f);
    EXPECT_TRUE(slash->willMove);  // "move" 0, but it moves to its target
    EXPECT_EQ(slash->moveDis, 0.0f);
    EXPECT_TRUE(slash->needFollowTo);
    EXPECT_EQ(slash->playID, 1);  // none given: the skill id
    EXPECT_TRUE(slash->autoFight);
    EXPECT_FALSE(slash->needRunTo);
    EXPECT_FALSE(slash->canUseByNoTarget);
    // The outer keys are the 1-based positions in the script array.
    EXPECT_EQ(slash->table_hit_effect_cfg, (std::map<int, std::vector<int>>{{1, {1, 2}}, {2, {4}}}));  // 3.5 to even

    SkillItemData* dash = SkillUtil::GetSkillItemCfg(2);
    // The row gives "move" as the string "2.5", and it still converts to a number.
    EXPECT_FLOAT_EQ(dash->moveDis, 2.5f);
    EXPECT_TRUE(dash->willMove);
    EXPECT_EQ(dash->playID, 9);
    EXPECT_FALSE(dash->autoFight);
    EXPECT_TRUE(dash->needRunTo);
    EXPECT_FALSE(dash->canUseByNoTarget);

    // Taken after both rows are loaded. The repeated read of row 1 adds nothing, while each of the
    // two reads of 77 adds one request, because a missing skill is not remembered.
    int before = Requests();
    EXPECT_EQ(SkillUtil::GetSkillItemCfg(1), slash);  // cached
    EXPECT_EQ(SkillUtil::GetSkillItemCfg(77), nullptr);
    EXPECT_EQ(SkillUtil::GetSkillItemCfg(77), nullptr);
    EXPECT_EQ(Requests(), before + 2);
}

TEST_F(ScriptRowsTest, AoeBuffMapAndNpcRecords) {
    // With objCount {3, 5} the record takes 5; a row without objCount gets 1.
    EXPECT_EQ(AoeConfigUtil::GetAoeItemCfg(1)->attackCount, 5);
    EXPECT_EQ(AoeConfigUtil::GetAoeItemCfg(2)->attackCount, 1);
    EXPECT_EQ(AoeConfigUtil::GetAoeItemCfg(3), nullptr);

    BuffItemData* burn = BuffConfigUtil::GetBuffData(12345678);
    // The row holds no such field. It comes from the id: 12345678 divided by 1000000 leaves 12,
    // and 999999 leaves 0.
    EXPECT_EQ(burn->type, 12);
    EXPECT_EQ(burn->name, "burn");
    EXPECT_EQ(burn->affectType, 2);
    // This value sits in the buffObject table under the same id, so one record joins two script
    // tables.
    EXPECT_EQ(burn->clientTouchBuffDistance, 3);
    ASSERT_TRUE(burn->startEffectIds);
    EXPECT_EQ(burn->startEffectIds->items, (std::vector<int>{4, 5}));
    // A list absent from the row stays unset instead of becoming an empty list.
    EXPECT_FALSE(burn->endEffectIds);
    BuffItemData* other = BuffConfigUtil::GetBuffData(999999);
    EXPECT_EQ(other->type, 0);
    // The row's buffType 7 is not carried over as the 2 above is; the record gets 100.
    EXPECT_EQ(other->affectType, 100);
    // A missing row still gives a record of zero values, cached.
    BuffItemData* none = BuffConfigUtil::GetBuffData(5);
    EXPECT_EQ(none->name, "");
    EXPECT_EQ(BuffConfigUtil::GetBuffData(5), none);

    MapItemData* town = MapConfigUtil::GetMapItemCfg(1);
    EXPECT_EQ(town->mapRes, "town");
    // A scene_id of 0 does not stay 0 but becomes 10.
    EXPECT_EQ(town->sceneId, 10);
    EXPECT_EQ(town->mapPos.x, 4.0f);
    EXPECT_EQ(town->mapPos.y, 0.0f);
    EXPECT_EQ(town->mapPos.z, 0.0f);
    EXPECT_EQ(town->cameraRot.z, 3.0f);
    EXPECT_EQ(MapConfigUtil::GetMapItemCfg(2), nullptr);

    NpcItemData* smith = NpcConfigUtil::GetNpcItemCfg(1);
    EXPECT_EQ(smith->name, "smith");
    EXPECT_EQ(smith->herotmpId, 2);  // 2.5 to even
    // DB has no table for collect items, yet a zeroed record comes back, where the aoe and map
    // lookups give null.
    EXPECT_EQ(CollectItemConfigUtil::GetCollectItemCfg(1)->mapID, 0);
}

}  // namespace mavo::test
