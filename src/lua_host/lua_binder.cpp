/*
 * Makes host classes known to the type registry and opens the iteration library for the scripts.
 * Install only stores the class list and fills two links; the work happens when the Lua start-up
 * calls those links. It has to do so before the state builds its class tables, because those come
 * from the registered types.
 */
#include "lua_host/lua_binder.h"

#include "core/module.h"
#include "core/module_params.h"
#include "lua_host/cs_info_to_lua_util.h"
#include "lua_host/lua_host_links.h"
#include "lua_host/lua_iteration.h"
#include "lua_host/lua_main_state.h"
#include "lua_host/lua_tools.h"
#include "lua_host/mavo_editor_define.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/script/types.h"

namespace mavo {

void LuaBinder::Install(std::function<void()> classList) {
    classList_ = std::move(classList);
    // The main state is looked up when the link runs, not when it is installed, so Install may
    // come before any state exists. Without a main state the link registers nothing.
    LuaHostLinks::registerTypes = [] {
        if (LuaState* state = LuaState::Main()) Bind(*state);
    };
    // The lambda captures nothing and works on the state it is handed, unlike the link above,
    // which finds its own.
    LuaHostLinks::openIteration = [](LuaMainState& state) { LuaIteration::Open(state); };
}

// The state argument is not used: declarations go to the process-wide registry. The time logged
// covers both the class list and the API types, so a start at 12.0 s and an end at 12.5 s logs
// 0.5.
void LuaBinder::Bind(LuaState&) {
    float start = Time::realtimeSinceStartup();
    // An uninstalled list is skipped, and the API types below are still registered.
    if (classList_) classList_();
    // Once per process: the registry outlives the states built over it.
    if (!TypeRegistry::Instance().FindByName("CsInfoToLuaUtil")) {
        Types types;
        RegisterApiTypes(types);
    }
    Log::Info("Register lua type cost time: {0}", Time::realtimeSinceStartup() - start);
}

// Each string is the name the scripts use and each pointer the C++ member behind it. Renaming a
// C++ member leaves its string as it was, so existing scripts keep working; changing a string
// breaks the scripts that use it.
void LuaBinder::RegisterApiTypes(Types& types) {
    // Bind looks up this class name to decide whether all three classes are already registered.
    // Change it in both places together, or the check no longer finds the earlier registration.
    types.Statics("CsInfoToLuaUtil")
        .StaticProperty("IsStoryRunning", &CsInfoToLuaUtil::IsStoryRunning)
        .StaticProperty("OldResourcePercent", &CsInfoToLuaUtil::OldResourcePercent)
        .StaticProperty("DownloadResSize", &CsInfoToLuaUtil::DownloadResSize)
        .StaticProperty("UICameraTouchPos", &CsInfoToLuaUtil::UICameraTouchPos)
        .StaticField("start_time", &CsInfoToLuaUtil::start_time)
        .Static("GetLastLoginFinishStoryId", &CsInfoToLuaUtil::GetLastLoginFinishStoryId)
        .Static("SaveStringToLocal", &CsInfoToLuaUtil::SaveStringToLocal)
        .Static("ReadStringFromLocal", &CsInfoToLuaUtil::ReadStringFromLocal)
        .Static("ClearStringFromLocal", &CsInfoToLuaUtil::ClearStringFromLocal)
        .Static("IsFileExist", &CsInfoToLuaUtil::IsFileExist)
        .Static("CreateDirectory", &CsInfoToLuaUtil::CreateDirectory)
        .Static("WriteStringAndEncrypt", &CsInfoToLuaUtil::WriteStringAndEncrypt)
        .Static("ReadStringAndDecrypt", &CsInfoToLuaUtil::ReadStringAndDecrypt)
        .Static("UintAandB", &CsInfoToLuaUtil::UintAandB)
        .Static("UintAorB", &CsInfoToLuaUtil::UintAorB)
        .Static("SetPosition", &CsInfoToLuaUtil::SetPosition)
        .Static("SetLocalPosition", &CsInfoToLuaUtil::SetLocalPosition)
        .Static("SetLocalScale", &CsInfoToLuaUtil::SetLocalScale)
        .Static("GetPosition", &CsInfoToLuaUtil::GetPosition)
        .Static("GetLocalPosition", &CsInfoToLuaUtil::GetLocalPosition)
        .Static("GetLocalScale", &CsInfoToLuaUtil::GetLocalScale)
        .Static("ChangeScenePosToUIPos", &CsInfoToLuaUtil::ChangeScenePosToUIPos)
        .Static("GetUITouchScenePos", &CsInfoToLuaUtil::GetUITouchScenePos)
        .Static("GetUITouchLocalPos", &CsInfoToLuaUtil::GetUITouchLocalPos)
        .Static("ScreenPointToLocalPointInTransform", &CsInfoToLuaUtil::ScreenPointToLocalPointInTransform)
        .Static("PrintRealTimeStart", &CsInfoToLuaUtil::PrintRealTimeStart)
        .Static("PrintRealTimeOver", &CsInfoToLuaUtil::PrintRealTimeOver)
        .Static("GetRealtimeSinceStartup", &CsInfoToLuaUtil::GetRealtimeSinceStartup)
        .Static("ChangeFilterLogType", &CsInfoToLuaUtil::ChangeFilterLogType);

    types.Statics("LuaTools")
        .Static("GetLuaWrapPath", &LuaTools::GetLuaWrapPath)
        .Static("setParent", &LuaTools::setParent)
        .Static("Wrap_Action_Module", &LuaTools::Wrap_Action_Module)
        .Static("wrap_Action_ModuleParams", &LuaTools::wrap_Action_ModuleParams)
        .Static("List_stringToLuaTable", &LuaTools::List_stringToLuaTable)
        .Static("ArrayToLuaTable", &LuaTools::ArrayToLuaTable)
        .Static("GetListToLuaTable", &LuaTools::GetListToLuaTable)
        .Static("luaTableToList_string", &LuaTools::luaTableToList_string)
        .Static("GetLuaTableToList", &LuaTools::GetLuaTableToList)
        .Static("NewLuaTable", &LuaTools::NewLuaTable)
        .Static("IsType", &LuaTools::IsType)
        .Static("CreateDataFromLua", &LuaTools::CreateDataFromLua)
        .Static("LoadPBFile", &LuaTools::LoadPBFile)
        .Names({"path"});

    types.Statics("MavoEditorDefine")
        .StaticField("mavoEditor", &MavoEditorDefine::mavoEditor)
        .StaticField("mavoEditorWin", &MavoEditorDefine::mavoEditorWin)
        .StaticField("mavoEditorOsx", &MavoEditorDefine::mavoEditorOsx)
        .StaticField("mavoIos", &MavoEditorDefine::mavoIos)
        .StaticField("mavoAndroid", &MavoEditorDefine::mavoAndroid)
        .StaticField("mavoWebgl", &MavoEditorDefine::mavoWebgl);
}

}  // namespace mavo
