/*
 * Asks script functions for positions and turns the returned tables into vectors. Each lookup
 * object keeps its own function reference, which is checked on every call, so a replaced script
 * state is noticed at the next one.
 */
#include "battle/fight_node_lookup.h"

#include "config/config_row_utils.h"
#include "lua_host/lua_port.h"

namespace mavo {

namespace {

// A kept function that went dead with its state counts as none, so a new state is asked.
const LuaFunctionRef& Kept(LuaFunctionRef& kept, std::string_view name) {
    if (!kept || !kept.IsAlive()) kept = LuaPort::GetLuaFun(name);
    // Refers to the caller's member, so it can be empty when the scripts lack the function;
    // callers test it before invoking.
    return kept;
}

Vector3 ReadTable(const LuaTableRef& table) {
    // Starts at zero, which is the result when the parser writes nothing.
    Vector3 result;
    MapConfigUtil::ParseXYZTableToVec3(table, result);
    return result;
}

}  // namespace

const LuaFunctionRef& FightNodeLookup::FuncGetFightNodePosition() {
    return Kept(_funcGetFightNodePosition, LuaPort::LuaPort_GetFightNodePosition);
}

Vector3 FightNodeLookup::GetFightNodePosition(int x, int y, int z) {
    const LuaFunctionRef& function = FuncGetFightNodePosition();
    if (!function) return Vector3();
    return ReadTable(function.Invoke<LuaTableRef>(x, y, z));
}

const LuaFunctionRef& FightOffCameraLookup::FunGetFightOffCameraPos() {
    return Kept(_funGetFightOffCameraPos, LuaPort::LuaPort_GetFightOffCameraPos);
}

Vector3 FightOffCameraLookup::GetFightOffCameraPos() {
    const LuaFunctionRef& function = FunGetFightOffCameraPos();
    if (!function) return Vector3();
    return ReadTable(function.Invoke<LuaTableRef>());
}

}  // namespace mavo
