#pragma once
// Caches of rows from tables the scripts hold, each converted once into a typed record and
// kept by id for the rest of the run.

#include <map>

#include "config/config_row_data.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SkillUtil {
public:
    /// Null, and nothing cached, when the scripts have no such row.
    static SkillItemData* GetSkillItemCfg(int skillId);
    static inline std::map<int, Ref<SkillItemData>> cache;
};

class AoeConfigUtil {
public:
    static AoeItemData* GetAoeItemCfg(int aoeId);
    static inline std::map<int, Ref<AoeItemData>> cache;
};

class BuffConfigUtil {
public:
    /// Built on first request whether or not a row exists.
    static BuffItemData* GetBuffData(int buffId);
    static inline std::map<int, Ref<BuffItemData>> cache;
};

class MapConfigUtil {
public:
    /// Null, and nothing cached, when the scripts have no such row.
    static MapItemData* GetMapItemCfg(int mapId);
    /// Zero, then each of the fields "x", "y", "z" that the table has.
    static void ParseXYZTableToVec3(const LuaTableRef& table, Vector3& vector);
    /// From the array part: three texts give x, y, z, two give x and z; true when all parse.
    static bool ParseTableToVec3(const LuaTableRef& table, Vector3& vector);
    static inline std::map<int, Ref<MapItemData>> cache;
};

class NpcConfigUtil {
public:
    static NpcItemData* GetNpcItemCfg(int npcId);
    static inline std::map<int, Ref<NpcItemData>> cache;
};

class CollectItemConfigUtil {
public:
    static CollectItemData* GetCollectItemCfg(int npcId);
    static inline std::map<int, Ref<CollectItemData>> cache;
};

}  // namespace mavo
