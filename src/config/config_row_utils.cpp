/*
 * Turns rows of script tables into typed records on demand. Each getter looks in its own static
 * cache first, then asks LuaConfigHelp for the data, converts it field by field with the small
 * helpers at the top, and stores the finished record before returning a raw pointer to it. The Ref
 * in the cache keeps that pointer valid, so erasing an entry can end the life of a record a caller
 * still holds. Skill, aoe and map ids without a row give null, while buff, npc and collect ids
 * still give a record.
 */
#include "config/config_row_utils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "lua_host/lua_config_help.h"
#include "lua_host/lua_tools.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {

// The platform's general conversions of a script value: null is 0, false or ""; a number
// rounds to the nearest integer with halves to even.
int ToInt(const Value& v) {
    if (v.IsNull()) return 0;
    if (v.IsBool()) return v.ToBool() ? 1 : 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double d = std::nearbyint(v.ToDouble());
    // NaN is the one value that differs from itself; it must leave here because casting it to int
    // is undefined.
    if (d != d) return 0;
    // Values beyond the int range are clamped to its ends, since casting them would be undefined
    // too.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}
float ToFloat(const Value& v) { return v.IsNull() ? 0.0f : v.ToFloat(); }
bool ToBool(const Value& v) {
    if (v.IsNull()) return false;
    if (v.IsNumber()) return v.ToDouble() != 0;
    return v.ToBool();
}
std::string ToText(const Value& v) { return v.IsNull() ? std::string() : v.ToString(); }

// The whole trimmed text must be a number: " 1.5 " gives 1.5, while "1.5m" and blank text give
// nothing. from_chars ignores the locale, so the decimal mark is a point everywhere.
std::optional<float> ParseFloat(std::string_view text) {
    std::string trimmed = text::Trim(text);
    float value = 0;
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (ec != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return std::nullopt;
    return value;
}

// Gives an empty reference when the value is not a Lua table object, so callers can test the
// result in an if. The assignment goes through the LuaRef base because that is the part the value
// object holds.
LuaTableRef TableOf(const Value& v) {
    auto* lua = v.As<LuaValueObject>();
    if (!lua) return {};
    LuaTableRef table;
    static_cast<LuaRef&>(table) = lua->ref;
    return table;
}

std::vector<int> IntList(const LuaTableRef& table) {
    std::vector<int> list;
    for (const Value& v : LuaArrayValues(table)) list.push_back(ToInt(v));
    return list;
}

// One row read field by field; a missing row reads every field as null.
struct Row {
    LuaTableRef table;
    Value operator[](std::string_view field) const { return table ? table.Get<Value>(field) : Value(); }
};

}  // namespace

SkillItemData* SkillUtil::GetSkillItemCfg(int skillId) {
    if (auto it = cache.find(skillId); it != cache.end()) return it->second.Get();
    Row row{LuaConfigHelp::GetDBTableSingleConfig("skill", skillId)};
    // A miss is not cached, so a later call for the same id asks the scripts again.
    if (!row.table) return nullptr;
    auto skill = Make<SkillItemData>();
    skill->id = skillId;
    skill->name = ToText(row["name"]);
    skill->cdTime = ToFloat(row["cd"]);
    skill->globleCDTime = ToFloat(row["postposeCD"]);
    skill->skillIndex = ToInt(row["skillBtnIndex"]);
    skill->aoeId = ToInt(row["aoe"]);
    if (LuaTableRef hits = TableOf(row["table_hit_effect_cfg"])) {
        auto entries = LuaArrayValues(hits);
        for (size_t k = 0; k < entries.size(); ++k) {
            LuaTableRef inner = TableOf(entries[k]);
            // Throwing here leaves the cache untouched, because the record is stored only at the
            // end; the next request starts over.
            if (!inner) throw ArgumentError("skill " + std::to_string(skillId) + ": table_hit_effect_cfg holds a non-table");
            skill->table_hit_effect_cfg[static_cast<int>(k) + 1] = IntList(inner);
        }
    }
    skill->hitFlashEffId = ToInt(row["hitFlashEffId"]);
    skill->aoeSelf = ToBool(row["aoeSelf"]);
    skill->icon = ToText(row["icon"]);
    Value move = row["move"];
    // The distance is parsed from the value's text, so a text that is not wholly a number counts
    // as 0.
    if (!move.IsNull()) skill->moveDis = ParseFloat(move.ToString()).value_or(0.0f);
    skill->comboCount = ToInt(row["comboCount"]);
    skill->autoFightWeight = ToInt(row["autoFightWeight"]);
    skill->useDistance = ToFloat(row["range"]);
    Value needTarget = row["needTarget"];
    // The column must be present and false to allow use without a target: 0 gives true, 1 gives
    // false, and a missing column gives false.
    skill->canUseByNoTarget = !needTarget.IsNull() && !ToBool(needTarget);
    skill->needPos = ToBool(row["needPos"]);
    skill->shapeGuide = ToBool(row["shapeGuide"]);
    skill->canMove = ToBool(row["canMove"]);
    skill->moveFirst = ToBool(row["moveFirst"]);
    skill->moveToTarget = ToBool(row["moveToTarget"]);
    // This uses the rounded integer, not moveDis: a numeric move of 0.4 rounds to 0, so willMove
    // then depends on moveToTarget alone, which must be set before this line.
    skill->willMove = ToInt(move) != 0 || skill->moveToTarget;
    skill->needRunTo = ToBool(row["needRunTo"]);
    // Following needs canMove as well, so canMove has to be read first.
    skill->needFollowTo = ToBool(row["needFollowTo"]) && skill->canMove;
    skill->attackCount = 1;
    Value autoFight = row["autoFight"];
    // A missing column means true here, unlike the other flags, which ToBool reads as false.
    skill->autoFight = autoFight.IsNull() ? true : ToBool(autoFight);
    skill->canCancel = ToBool(row["canCancel"]);
    skill->playID = ToInt(row["playID"]);
    if (skill->playID <= 0) skill->playID = skillId;
    skill->learnID = ToInt(row["learnID"]);
    cache[skillId] = skill;
    return skill.Get();
}

AoeItemData* AoeConfigUtil::GetAoeItemCfg(int aoeId) {
    if (auto it = cache.find(aoeId); it != cache.end()) return it->second.Get();
    Row row{LuaConfigHelp::GetDBTableSingleConfig("aoe", aoeId)};
    if (!row.table) return nullptr;
    auto aoe = Make<AoeItemData>();
    aoe->id = aoeId;
    aoe->width = ToFloat(row["width"]);
    aoe->height = ToFloat(row["height"]);
    aoe->radius = ToFloat(row["radius"]);
    aoe->shapeGuide = ToBool(row["shapeGuide"]);
    aoe->effectId = ToInt(row["effectId"]);
    if (LuaTableRef count = TableOf(row["objCount"])) {
        auto values = LuaArrayValues(count);
        int first = values.size() > 0 ? ToInt(values[0]) : 0;
        int second = values.size() > 1 ? ToInt(values[1]) : 0;
        // The larger of the first two numbers wins: {2, 5} gives 5 and {3} gives 3. An empty table
        // gives 0, not the default 1, which survives only when objCount is no table.
        aoe->attackCount = std::max(first, second);
    }
    aoe->rayCount = ToInt(row["rayCount"]);
    aoe->delayTime = ToFloat(row["delayTime"]);
    cache[aoeId] = aoe;
    return aoe.Get();
}

BuffItemData* BuffConfigUtil::GetBuffData(int buffId) {
    if (auto it = cache.find(buffId); it != cache.end()) return it->second.Get();
    // Buff data comes from two tables under the same id, so fields are fetched one at a time
    // instead of through a Row.
    auto value = [buffId](const char* table, const char* field) {
        return LuaConfigHelp::GetDBTableSingleConfigValue(table, buffId, field);
    };
    auto buff = Make<BuffItemData>();
    buff->id = buffId;
    // Drops the last six decimal digits and keeps the next two: 12345678 gives 12, 1234567890
    // gives 34, and an id below 1000000 gives 0.
    buff->type = buffId / 1000000 % 100;
    buff->clientTouchBuffDistance = ToInt(value("buffObject", "clientTouchBuffDistance"));
    buff->name = ToText(value("buff", "name"));
    int buffType = ToInt(value("buff", "buffType"));
    // Only 1 and 2 pass through; every other buffType, including a missing one read as 0, becomes
    // 100.
    buff->affectType = buffType == 1 || buffType == 2 ? buffType : 100;
    // An empty table gives an empty list, whereas a value that is no table leaves the reference
    // null, so readers must check for null first.
    if (LuaTableRef ids = TableOf(value("buff", "addEffectIds"))) buff->startEffectIds = Make<List<int>>(IntList(ids));
    if (LuaTableRef ids = TableOf(value("buff", "removeEffectIds"))) buff->endEffectIds = Make<List<int>>(IntList(ids));
    cache[buffId] = buff;
    return buff.Get();
}

MapItemData* MapConfigUtil::GetMapItemCfg(int mapId) {
    if (auto it = cache.find(mapId); it != cache.end()) return it->second.Get();
    Row row{LuaConfigHelp::GetDBTableSingleConfig("map", mapId)};
    if (!row.table) return nullptr;
    auto map = Make<MapItemData>();
    map->id = mapId;
    map->mapRes = ToText(row["map_res"]);
    map->sceneId = ToInt(row["scene_id"]);
    // A missing, zero or negative scene id falls back to 10.
    if (map->sceneId <= 0) map->sceneId = 10;
    map->mapBGMusic = ToText(row["map_music"]);
    ParseXYZTableToVec3(TableOf(row["map_pos"]), map->mapPos);
    ParseXYZTableToVec3(TableOf(row["camera_pos"]), map->cameraPos);
    ParseXYZTableToVec3(TableOf(row["camera_rot"]), map->cameraRot);
    cache[mapId] = map;
    return map.Get();
}

void MapConfigUtil::ParseXYZTableToVec3(const LuaTableRef& table, Vector3& vector) {
    vector = Vector3();
    if (!table) return;
    if (Value x = table.Get<Value>("x"); !x.IsNull()) vector.x = x.ToFloat();
    if (Value y = table.Get<Value>("y"); !y.IsNull()) vector.y = y.ToFloat();
    if (Value z = table.Get<Value>("z"); !z.IsNull()) vector.z = z.ToFloat();
}

bool MapConfigUtil::ParseTableToVec3(const LuaTableRef& table, Vector3& vector) {
    vector = Vector3();
    if (!table) return false;
    auto values = LuaArrayValues(table);
    auto parse = [&](size_t i) { return ParseFloat(values[i].ToString()); };
    if (values.size() >= 3) {
        auto x = parse(0), y = parse(1), z = parse(2);
        // A part that fails to parse becomes 0 while the others are kept: "1", "a", "3" gives (1,
        // 0, 3) and returns false. Entries after the third are ignored.
        vector = Vector3(x.value_or(0), y.value_or(0), z.value_or(0));
        return x && y && z;
    }
    if (values.size() == 2) {
        auto x = parse(0), z = parse(1);
        // Two entries lie on the ground plane: "4", "7" gives (4, 0, 7).
        vector = Vector3(x.value_or(0), 0, z.value_or(0));
        return x && z;
    }
    return false;
}

NpcItemData* NpcConfigUtil::GetNpcItemCfg(int npcId) {
    if (auto it = cache.find(npcId); it != cache.end()) return it->second.Get();
    Row row{LuaConfigHelp::GetDBTableSingleConfig("npc", npcId)};
    // There is no test for a missing row: the record then has an empty name and herotmpId 0, and
    // is cached like any other.
    auto npc = Make<NpcItemData>();
    npc->id = npcId;
    npc->name = ToText(row["name"]);
    npc->herotmpId = ToInt(row["resID"]);
    cache[npcId] = npc;
    return npc.Get();
}

CollectItemData* CollectItemConfigUtil::GetCollectItemCfg(int npcId) {
    if (auto it = cache.find(npcId); it != cache.end()) return it->second.Get();
    Row row{LuaConfigHelp::GetDBTableSingleConfig("collectItem", npcId)};
    // A missing row likewise gives a cached record of defaults. The lookup key becomes id, while
    // npcID comes from the row's own column and may differ.
    auto item = Make<CollectItemData>();
    item->id = npcId;
    item->mapID = ToInt(row["mapID"]);
    item->desc = ToText(row["desc"]);
    item->npcID = ToInt(row["npcID"]);
    item->mapEffect = ToInt(row["mapEffect"]);
    cache[npcId] = item;
    return item.Get();
}

}  // namespace mavo
