/*
 * Reads configuration, texts and player values by calling functions that the scripts define. A
 * reader gets its function from a Func accessor, which keeps the reference in a static cache
 * through Kept, then invokes it and converts the result. The caches are shared by all callers and
 * refill themselves when the Lua state has been replaced. Missing data is reported through Warn,
 * which obeys a log switch, while a missing function checked by Required is logged as an error
 * regardless of that switch.
 */
#include "lua_host/lua_config_help.h"

#include <charconv>
#include <cmath>

#include "core/log_enable_vars.h"
#include "lua_host/lua_port.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
template <class... A>
void Warn(fmt::format_string<A...> format, A&&... args) {
    // The switch is read at every call, so turning it on takes effect at once. It only silences
    // the text; the caller's fallback is the same either way.
    if (LogEnableVars::enableLuaConfigLog) Log::Warning(format, std::forward<A>(args)...);
}

// A cached reference that is looked up again while it is still null, so that a function
// the scripts define late is found at its next use, and once its state is gone, so that a
// new state's function is found.
const LuaFunctionRef& Kept(LuaFunctionRef& cache, const char* name) {
    // While the name stays undefined, each use repeats the lookup; once found, the reference is
    // reused without one. The null test comes first, so IsAlive is asked only of a reference that
    // holds something.
    if (!cache || !cache.IsAlive()) cache = LuaPort::GetLuaFun(name);
    return cache;
}

// The host relies on the scripts defining these; when they do not, say so once per call
// and give the type's zero value.
bool Required(const LuaFunctionRef& function, const char* name) {
    if (function) return true;
    Log::Error("the scripts do not define {}", name);
    return false;
}

// A reference can be non-null and still belong to a state that is gone, so both tests are needed
// before a table is handed out.
bool IsLiveTable(const LuaTableRef& table) {
    return table && table.IsAlive();
}
}  // namespace

// These accessors return a copy of the cached reference, so a caller's copy is not changed when
// the cache is filled again. Each function has its own cache; sharing one between two names would
// return whichever was looked up first.
LuaFunctionRef LuaConfigHelp::FuncGetCfgById() { return Kept(s_funcGetCfgById, LuaPort::call_GetLuaDBDataByField); }
LuaFunctionRef LuaConfigHelp::FuncGetUIText() { return Kept(_funcGetUIText, LuaPort::LuaPort_Get_UIText); }
LuaFunctionRef LuaConfigHelp::FuncGetDBTable() { return Kept(_funcGetDBTable, LuaPort::LuaPort_Get_DBData); }
LuaFunctionRef LuaConfigHelp::FuncGetDBSingleConfig() { return Kept(_funcGetDBSingleConfig, LuaPort::LuaPort_Get_DBSingleCfg); }
LuaFunctionRef LuaConfigHelp::FuncGetDBSingleConfigValue() {
    return Kept(_funcGetDBSingleConfigValue, LuaPort::LuaPort_Get_DBSingleCfgValue);
}
LuaFunctionRef LuaConfigHelp::FuncGetPlayerValueList() { return Kept(_funcGetPlayerValueList, LuaPort::LuaPort_GetPlayerValue); }
LuaFunctionRef LuaConfigHelp::FuncGetAspectDisplayId() {
    return Kept(_funcGetAspectDisplayId, LuaPort::LuaPort_GetAspectDisplayId);
}
LuaFunctionRef LuaConfigHelp::FuncGetMountsTypeId() { return Kept(_funcGetMountsTypeId, LuaPort::LuaPort_GetMountsTypeId); }
LuaFunctionRef LuaConfigHelp::FuncGetServerTime() { return Kept(_funcGetServerTime, LuaPort::LuaPort_GetServerTime); }
LuaFunctionRef LuaConfigHelp::FuncGetAspectDisplayIdByRoleId() {
    return Kept(_funcGetAspectDisplayIdByRoleId, LuaPort::LuaPort_GetRoleAspectDisplayId);
}
LuaFunctionRef LuaConfigHelp::FuncGetItemLuaConfig() { return Kept(_funcGetItemLuaConfig, LuaPort::LuaPort_GetLuaDB_ItemConfig); }
LuaFunctionRef LuaConfigHelp::FuncGetPetModel() { return Kept(_funcGetPetModel, LuaPort::LuaPort_GetPetModelId); }
LuaFunctionRef LuaConfigHelp::FuncGetItemNameColor() { return Kept(_funcGetItemNameColor, LuaPort::LuaPort_GetItemNameColor); }

// Callers need to test only for null, since a table that is null or no longer alive comes back as
// an empty reference.
LuaTableRef LuaConfigHelp::GetDBTable(const std::string& dbName) {
    LuaTableRef table = FuncGetDBTable().Invoke<LuaTableRef>(dbName);
    if (!IsLiveTable(table)) {
        Warn("[没有找到表名为[{0}]的配置", dbName);
        return {};
    }
    return table;
}

LuaTableRef LuaConfigHelp::GetDBTableSingleConfig(const std::string& dbName, int configId) {
    LuaTableRef row = FuncGetDBSingleConfig().Invoke<LuaTableRef>(dbName, configId);
    if (!IsLiveTable(row)) {
        Warn("[没有找到表名为[{0}], id为{1}的配置", dbName, configId);
        return {};
    }
    return row;
}

Value LuaConfigHelp::GetDBTableSingleConfigValue(const std::string& dbName, int configId, const std::string& key) {
    Value value = FuncGetDBSingleConfigValue().Invoke<Value>(dbName, configId, key);
    // The null value is still returned after the warning, so the caller chooses its own default,
    // as IsHangUpMap does with 0.
    if (value.IsNull()) Warn("[没有找到表名为[{0}], id为{1}, key为{2}的配置", dbName, configId, key);
    return value;
}

std::string LuaConfigHelp::GetLuaConfigStringField(const std::string& cfgName, int cfgId, const std::string& fieldName) {
    return FuncGetCfgById().Invoke<Value>(cfgName, cfgId, fieldName).ToString();
}

int LuaConfigHelp::GetLuaConfigIntField(const std::string& cfgName, int cfgId, const std::string& fieldName) {
    Value value = FuncGetCfgById().Invoke<Value>(cfgName, cfgId, fieldName);
    // A null value gives 0, which a caller cannot tell from a stored 0 except by the warning.
    if (value.IsNull()) {
        Warn("[{0}]没有找到id为[{1}]的配置", cfgName, cfgId);
        return 0;
    }
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4); text that is no number
    // raises to the caller.
    double number = std::nearbyint(value.ToDouble());
    // A plain cast of a double outside the range of int is undefined in C++, for example
    // 3000000000 where int has 32 bits, so the conversion goes through SaturatingCast.
    return lua::SaturatingCast<int>(number);
}

float LuaConfigHelp::GetLuaConfigFloatField(const std::string& cfgName, int cfgId, const std::string& fieldName) {
    Value value = FuncGetCfgById().Invoke<Value>(cfgName, cfgId, fieldName);
    if (value.IsNull()) {
        Warn("[{0}]没有找到id为[{1}]的配置", cfgName, cfgId);
        return 0;
    }
    // Narrowing to float keeps about seven significant digits: 16777217 comes back as 16777216.
    // Read large whole numbers, such as ids, with GetLuaConfigIntField.
    return static_cast<float>(value.ToDouble());
}

std::string LuaConfigHelp::GetUIText(const std::string& key, const std::string& labelContent) {
    LuaFunctionRef function = FuncGetUIText();
    // The label's own content is the fallback only when the function is missing. For an unknown
    // key the result is whatever the scripts return, turned into text.
    if (!function) return labelContent;
    return function.Invoke<Value>(key).ToString();
}

Value LuaConfigHelp::GetPlayerValueInfo(const std::string& vKey) {
    Value value = FuncGetPlayerValueList().Invoke<Value>(vKey);
    if (value.IsNull()) Warn("[玩家动态属性中没有名为[{0}]的配置", vKey);
    return value;
}

Value LuaConfigHelp::GetOtherPlayerValueInfo(const std::string& vKey) {
    return GetPlayerValueInfo(vKey);
}

// Passes both keys to the same script function as the one-key form, which tells the two uses apart
// by its arguments.
Value LuaConfigHelp::GetPlayerValueInfo(const std::string& vKey, const std::string& subKey) {
    Value value = FuncGetPlayerValueList().Invoke<Value>(vKey, subKey);
    if (value.IsNull()) Warn("[玩家动态属性中没有名为[{0} : {1}]的配置", vKey, subKey);
    return value;
}

int LuaConfigHelp::GetAvatarDisplayId(int avatarType, int cfgId, int sexType, int job) {
    return FuncGetAspectDisplayId().Invoke<int>(avatarType, cfgId, sexType, job);
}

int LuaConfigHelp::GetAvatarDisplayIdByRoleId(uint32_t roleId, int avatarType) {
    LuaFunctionRef function = FuncGetAspectDisplayIdByRoleId();
    // The name is given again only for the error text; it must match the one used in the accessor,
    // or the log points at the wrong function.
    if (!Required(function, LuaPort::LuaPort_GetRoleAspectDisplayId)) return 0;
    return function.Invoke<int>(roleId, avatarType);
}

int LuaConfigHelp::GetPetModelId(int petId, int level) {
    LuaFunctionRef function = FuncGetPetModel();
    if (!Required(function, LuaPort::LuaPort_GetPetModelId)) return 0;
    return function.Invoke<int>(petId, level);
}

int LuaConfigHelp::GetRunningManMountsTypeId() {
    return FuncGetMountsTypeId().Invoke<int>();
}

double LuaConfigHelp::GetServerTime() {
    return FuncGetServerTime().Invoke<double>();
}

Value LuaConfigHelp::GetItemConfig(int itemId, const std::string& subAttr) {
    LuaFunctionRef function = FuncGetItemLuaConfig();
    // A missing function gives a null value here, where the int readers give 0 and
    // GetItemNameColor gives an empty string.
    if (!Required(function, LuaPort::LuaPort_GetLuaDB_ItemConfig)) return {};
    return function.Invoke<Value>(itemId, subAttr);
}

std::string LuaConfigHelp::GetItemNameColor(int color) {
    LuaFunctionRef function = FuncGetItemNameColor();
    if (!Required(function, LuaPort::LuaPort_GetItemNameColor)) return {};
    return function.Invoke<std::string>(color);
}

// The table itself supplies only the row count; each row's mapID is fetched by a separate script
// call. Row ids are taken to run from 1 to that count without gaps.
bool LuaConfigHelp::IsHangUpMap(int mapId) {
    const std::string tableName = "raceFightSoulTarget";
    LuaTableRef table = GetDBTable(tableName);
    if (!table) return false;
    bool found = false;
    int rows = table.Length();
    for (int id = 1; id <= rows; ++id) {
        Value value = GetDBTableSingleConfigValue(tableName, id, "mapID");
        // A row without a mapID counts as map 0. With rows holding 101, nothing and 305, the
        // answer is true for 305, false for 200, and true for 0 because of the second row.
        int mapOfRow = value.IsNull() ? 0 : static_cast<int>(value.ToInt());
        if (mapOfRow == mapId) found = true;
    }
    return found;
}

int LuaConfigHelp::GetMapType(int) {
    return 0;
}

// A missing table is logged and gives an empty list, but a value that cannot be read in full
// raises an error. On success the list holds exactly one number.
std::vector<int> LuaConfigHelp::GetNotShowTypeList() {
    LuaTableRef table = GetDBTable("digCommonConfig");
    if (!table) {
        Log::Error("the scripts hold no table digCommonConfig");
        return {};
    }
    std::string text = table.Get<Value>("digMonsterTypeID").ToString();
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: from_chars accepts a valid start and stops at the first other
    // character. "1024" gives {1024}; "12,13" stops at the comma and raises, as do an empty text,
    // a leading space and a number too large for int.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw ArgumentError("digCommonConfig.digMonsterTypeID is not a whole number: \"" + text + "\"");
    }
    return {number};
}

Vector3 LuaHelps::GetWorldPosByCurMapPos(const Vector3& position) {
    // Binds to the static cache itself, which outlives the call, so no copy is made.
    const LuaFunctionRef& function = Kept(funcGetWorldPosByCurMapPos, LuaPort::LuaPort_GetWorldPosByCurMapPos);
    if (!function) return position;
    LuaTableRef table = function.Invoke<LuaTableRef>(position.x, position.y, position.z);
    // An absent field, or no table at all, reads as 0.
    return Vector3(table.Get<float>("x"), table.Get<float>("y"), table.Get<float>("z"));
}

}  // namespace mavo
