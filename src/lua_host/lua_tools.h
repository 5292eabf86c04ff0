#pragma once
// `LuaTools`: small conversions between host objects and Lua tables for the scripts.

#include <string>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class Module;
class ModuleParams;
class SceneObject;
class TypeInfo;

class LuaTools {
public:
    /// The current directory + "/LuaCode/System/Wrap.lua".
    static std::string GetLuaWrapPath();
    /// Reparents `obj` under `parent`; `updateLayer` takes the parent's layer first; `reset`
    /// clears the local placement, otherwise the local numbers are kept as they were.
    static void setParent(SceneObject* obj, SceneObject* parent, bool updateLayer, bool reset);
    static Callback<void(Module*)> Wrap_Action_Module(const LuaFunctionRef& func);
    static Callback<void(ModuleParams*)> wrap_Action_ModuleParams(const LuaFunctionRef& func);
    /// A new table with the items at 1..n.
    static LuaTableRef List_stringToLuaTable(const List<std::string>* list);
    static LuaTableRef ArrayToLuaTable(const ListBase* array);
    static LuaTableRef GetListToLuaTable(const ListBase* list);
    /// The table's text values in iteration order; other kinds are skipped.
    static Ref<List<std::string>> luaTableToList_string(const LuaTableRef& table);
    /// Appends the table's values that `type` accepts to `helpList` (a new list when null).
    static Ref<ListBase> GetLuaTableToList(const LuaTableRef& table, Ref<ListBase> helpList);
    static LuaTableRef NewLuaTable();
    static bool IsType(Object* obj, const TypeInfo* type);
    /// A new `type` filled from the table's fields of its field and property names: a list
    /// gets the table's array items appended, anything else is set (numbers truncate into
    /// integers). Fields the table lacks keep their construction values.
    static Ref<Object> CreateDataFromLua(const TypeInfo* type, const LuaTableRef& table);
    /// The script archive's file `luaRootPath` + `path` as a byte string.
    static std::string LoadPBFile(const std::string& path);
};

}  // namespace mavo

namespace mavo {
/// The values of a Lua table's array part, 1..n, for host code reading script rows.
std::vector<Value> LuaArrayValues(const LuaTableRef& table);
}  // namespace mavo
