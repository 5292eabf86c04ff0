#pragma once
// `LuaConfigHelp`: the host's reads of configuration tables, UI texts and player values
// that the scripts hold, through their "LuaPort_" functions. Each accessor has a fixed
// fallback for a missing function or value and, while the configuration log switch is on,
// a warning. `LuaHelps` turns a map position into a world position.

#include <string>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/value.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class LuaConfigHelp {
public:
    // Kept references; a null one is looked up again at its next use.
    static LuaFunctionRef FuncGetCfgById();
    static LuaFunctionRef FuncGetUIText();
    static LuaFunctionRef FuncGetDBTable();
    static LuaFunctionRef FuncGetDBSingleConfig();
    static LuaFunctionRef FuncGetDBSingleConfigValue();
    static LuaFunctionRef FuncGetPlayerValueList();
    static LuaFunctionRef FuncGetAspectDisplayId();
    static LuaFunctionRef FuncGetMountsTypeId();
    static LuaFunctionRef FuncGetServerTime();
    static LuaFunctionRef FuncGetAspectDisplayIdByRoleId();
    static LuaFunctionRef FuncGetItemLuaConfig();
    static LuaFunctionRef FuncGetPetModel();
    static LuaFunctionRef FuncGetItemNameColor();

    static LuaTableRef GetDBTable(const std::string& dbName);
    static LuaTableRef GetDBTableSingleConfig(const std::string& dbName, int configId);
    static Value GetDBTableSingleConfigValue(const std::string& dbName, int configId, const std::string& key);
    static std::string GetLuaConfigStringField(const std::string& cfgName, int cfgId, const std::string& fieldName);
    static int GetLuaConfigIntField(const std::string& cfgName, int cfgId, const std::string& fieldName);
    static float GetLuaConfigFloatField(const std::string& cfgName, int cfgId, const std::string& fieldName);
    static std::string GetUIText(const std::string& key, const std::string& labelContent);
    static Value GetPlayerValueInfo(const std::string& vKey);
    static Value GetOtherPlayerValueInfo(const std::string& vKey);
    static Value GetPlayerValueInfo(const std::string& vKey, const std::string& subKey);
    static int GetAvatarDisplayId(int avatarType, int cfgId, int sexType, int job);
    static int GetAvatarDisplayIdByRoleId(uint32_t roleId, int avatarType);
    static int GetPetModelId(int petId, int level);
    static int GetRunningManMountsTypeId();
    static double GetServerTime();
    static Value GetItemConfig(int itemId, const std::string& subAttr);
    static std::string GetItemNameColor(int color);
    static bool IsHangUpMap(int mapId);
    static int GetMapType(int mapId);
    static std::vector<int> GetNotShowTypeList();

private:
    static inline LuaFunctionRef s_funcGetCfgById;
    static inline LuaFunctionRef _funcGetDBTable;
    static inline LuaFunctionRef _funcGetDBSingleConfig;
    static inline LuaFunctionRef _funcGetDBSingleConfigValue;
    static inline LuaFunctionRef _funcGetPlayerValueList;
    static inline LuaFunctionRef _funcGetUIText;
    static inline LuaFunctionRef _funcGetAspectDisplayId;
    static inline LuaFunctionRef _funcGetMountsTypeId;
    static inline LuaFunctionRef _funcGetAspectDisplayIdByRoleId;
    static inline LuaFunctionRef _funcGetItemLuaConfig;
    static inline LuaFunctionRef _funcGetPetModel;
    static inline LuaFunctionRef _funcGetItemNameColor;
    static inline LuaFunctionRef _funcGetServerTime;
};

class LuaHelps {
public:
    /// The world position of a map position; the position itself when the scripts lack the
    /// function.
    static Vector3 GetWorldPosByCurMapPos(const Vector3& position);

private:
    static inline LuaFunctionRef funcGetWorldPosByCurMapPos;
};

}  // namespace mavo
