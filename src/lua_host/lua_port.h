#pragma once
// `LuaPort`: look-ups of the global Lua functions the host calls by name, uncached or kept
// in `luaFuncDic`. A name kept there keeps its first result, a miss included.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/script/lua_ref.h"

namespace mavo {

class LuaPort {
public:
    static constexpr const char* call_addLuaComponet = "AddLuaComponent";
    static constexpr const char* call_GetLuaDBDataByField = "LuaPort_GetLuaDBDataByField";
    static constexpr const char* LuaPort_Get_DBData = "LuaPort_Get_DBData";
    static constexpr const char* LuaPort_Get_DBSingleCfg = "LuaPort_Get_DBSingleCfg";
    static constexpr const char* LuaPort_Get_DBSingleCfgValue = "LuaPort_Get_DBSingleCfgValue";
    static constexpr const char* LuaPort_Get_UIText = "LuaPort_Get_UIText";
    static constexpr const char* LuaPort_GetPlayerValue = "LuaPort_GetPlayerValue";
    static constexpr const char* LuaPort_GetAspectDisplayId = "LuaPort_GetAspectDisplayId";
    static constexpr const char* LuaPort_GetRoleAspectDisplayId = "LuaPort_GetRoleAspectDisplayId";
    static constexpr const char* LuaPort_GetPetModelId = "LuaPort_GetPetModelId";
    static constexpr const char* LuaPort_GetMountsTypeId = "LuaPort_GetMountsTypeId";
    static constexpr const char* LuaPort_GetServerTime = "LuaPort_GetServerTime";
    static constexpr const char* LuaPort_GetLuaDB_ItemConfig = "LuaPort_GetLuaDB_ItemConfig";
    static constexpr const char* LuaPort_GetItemNameColor = "LuaPort_GetItemNameColor";
    static constexpr const char* LuaPort_GetWorldPosByCurMapPos = "LuaPort_GetWorldPosByCurMapPos";
    static constexpr const char* LuaPort_CheckModuleType = "LuaPort_CheckModuleType";
    static constexpr const char* LuaPort_OpenLoadingUI = "LuaPort_OpenLoadingUI";
    static constexpr const char* LuaPort_GetLoadingUI = "LuaPort_GetLoadingUI";
    static constexpr const char* LuaPort_GetPreLoadResPathList = "LuaPort_GetPreLoadResPathList";
    static constexpr const char* LuaPort_MainCameraPosMove = "LuaPort_MainCameraPosMove";
    static constexpr const char* LuaPort_GetFightNodePosition = "LuaPort_GetFightNodePosition";
    static constexpr const char* LuaPort_GetFightOffCameraPos = "LuaPort_GetFightOffCameraPos";
    static constexpr const char* LuaPort_GetValueToId = "LuaPort_GetValueToId";
    static constexpr const char* LuaPort_ShowTipConfirmUI = "LuaPort_ShowTipConfirmUI";
    static constexpr const char* LuaPort_ChangeAccount = "LuaPort_ChangeAccount";
    static constexpr const char* LuaPort_ChangeRole = "LuaPort_ChangeRole";
    static constexpr const char* LuaPort_GetAccountId = "LuaPort_GetAccountId";

    /// Kept look-ups; never cleared (its references go dead with the state).
    static inline std::unordered_map<std::string, LuaFunctionRef> luaFuncDic;

    /// A fresh look-up in the main state; null without a state or function.
    static LuaFunctionRef GetLuaFun(std::string_view name);
    /// The kept look-up. Without a state nothing is kept, so a later call looks again.
    static LuaFunctionRef GetPoolLuaFun(std::string_view name);
};

}  // namespace mavo
