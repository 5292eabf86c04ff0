/*
 * Answers the host's by-name calls from the live main state; the pooled look-up consults
 * `luaFuncDic` before it asks for a state, so a kept name is answered even without one.
 */
#include "lua_host/lua_port.h"

#include "lua_host/lua_main_state.h"

namespace mavo {

LuaFunctionRef LuaPort::GetLuaFun(std::string_view name) {
    LuaMainState* state = LuaMainState::instance();
    if (!state) return {};
    return state->GetLuaFunction(name);
}

LuaFunctionRef LuaPort::GetPoolLuaFun(std::string_view name) {
    std::string key(name);
    if (auto it = luaFuncDic.find(key); it != luaFuncDic.end()) return it->second;
    LuaMainState* state = LuaMainState::instance();
    if (!state) return {};
    LuaFunctionRef function = state->GetLuaFunction(name);
    luaFuncDic.emplace(std::move(key), function);
    return function;
}

}  // namespace mavo
