/*
 * Supplies equipment rows as a Lua chunk and writes some of the bundles those rows name. The
 * writer has to run while a test's sources are being written, before packing, and the chunk has to
 * run in the Lua state before a display is looked up. Rows and bundles are tied only by paths and
 * part names, so the two sides must change together.
 */
#pragma once
// The equipment displays the avatar tests wear: the scripts' table "equipDisplay" answered
// through the host's row look-up, and the bundles the displays copy their parts from.

#include "avatar_fixture.h"

namespace mavo::testing {

constexpr const char* kSword = "AvatarRes/Weapon/Weapon_sword.mavo3d";
constexpr const char* kHorse = "AvatarRes/Mount/Mount_horse.mavo3d";
constexpr const char* kTrio = "AvatarRes/Wing/Wing_trio.mavo3d";

// The paths are spelled out again because a raw string cannot take in the constants above.
// Positions come in two forms, named x, y, z in row 301 and a plain array elsewhere, and row 2801
// names a bone meant not to be found. The look-up answers nil for an unknown table or row, and
// bodyOf answers nil until the figure can be found.
inline constexpr const char* kEquipTable = R"lua(
    local sword = "AvatarRes/Weapon/Weapon_sword.mavo3d"
    EQUIP = {equipDisplay = {
        [301] = {resUrl = sword, type = 0, attachType = 0,
                 thingList = {{name = "", bindInfo = {boneName = "Weapon", position = {x = 0, y = 0, z = 0}}}}},
        [302] = {type = 2, body_Stand = "Attack"},
        [303] = {type = 2, body_move = "Attack"},
        [304] = {type = 2, body_move = "Dead"},
        [1001] = {type = 2},
        [2801] = {resUrl = sword, type = 0, attachType = 0,
                  thingList = {{bindInfo = {boneName = "NoSuchBone", position = {0, 3, 0}}}}},
        [101] = {resUrl = "AvatarRes/Mount/Mount_horse.mavo3d", type = 0, attachType = 1,
                 thingList = {{bindInfo = {boneName = "Saddle", position = {0, 0.5, 0}}}}},
        [201] = {resUrl = "AvatarRes/Model/Model_guard.mavo3d", type = 1, attachType = 0,
                 thingList = {{bindInfo = {boneName = "Chest"}}}},
        [203] = {resUrl = "AvatarRes/Wing/Wing_flap.mavo3d", type = 1, attachType = 0,
                 thingList = {{bindInfo = {boneName = "Hips"}}}},
        [202] = {resUrl = "AvatarRes/Wing/Wing_trio.mavo3d", type = 3, attachType = 2,
                 thingList = {{name = "A"}, {name = "B"}, {name = "C"}}},
    }}
    function LuaPort_Get_DBSingleCfg(db, id) return EQUIP[db] and EQUIP[db][id] end
    -- The body of a complex control: the model object two levels above its root node.
    function bodyOf(c) local figure = c:FindBone("Figure"); return figure and figure.parent.parent end
)lua";

/// Writes the mount and the three-part wing templates.
inline void WriteEquipmentSources(const fs::path& extra) {
    AvatarTest::Write(extra / "AvatarRes/Mount/Mount_horse.mavo3d/Mount_horse.prefab",
                      TemplateText("Mount_horse", R"([{"name": "Saddle", "position": [0, 1, 0]}])"));
    // An animated wing that knows only "Stand".
    const fs::path flap = extra / "AvatarRes/Wing/Wing_flap.mavo3d";
    AvatarTest::Write(flap / "flap.clip", R"({"length": 1, "wrapMode": "Loop"})");
    AvatarTest::Write(flap / "flap.states", R"({"states": [{"name": "Stand", "clip": "flap.clip"}]})");
    AvatarTest::Write(flap / "Wing_flap.prefab", R"({"name": "Wing_flap", "components": [
        {"type": "Engine.Animator", "fields": {"runtimeAnimatorController": "flap.states"}}]})");
    // The children carry the names that row 202 lists in its thingList; renaming one here leaves
    // that entry without a part.
    AvatarTest::Write(extra / "AvatarRes/Wing/Wing_trio.mavo3d/Wing_trio.prefab",
                      TemplateText("Wing_trio", R"([{"name": "A"}, {"name": "B"}, {"name": "C"}])"));
}

}  // namespace mavo::testing
