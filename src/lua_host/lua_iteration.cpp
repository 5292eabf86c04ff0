/*
 * Gives scripts two functions for walking host lists and maps. CreateIteration wraps a collection
 * in an enumerator and hands it to Lua; MoveNext advances it and returns a flag with the current
 * item. Errors are first gathered as text and raised only at the end, because a Lua error may
 * leave a C function without running destructors.
 */
#include "lua_host/lua_iteration.h"

#include <luajit-2.1/lua.hpp>

#include <string>

#include "platform/script/enumerators.h"
#include "platform/script/lua_convert.h"
#include "platform/script/lua_state.h"

namespace mavo {

namespace {

// The host object argument; a wrong kind leaves the reason in `error`.
Object* Argument(lua_State* L, std::string& error) {
    // Turns the exception into text, so that it does not travel through Lua's C frames.
    try {
        return lua::CheckObject(L, 1, nullptr);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

Ref<Enumerator> EnumeratorOf(Object& collection) {
    if (auto* list = dynamic_cast<ListBase*>(&collection)) return Make<ListEnumerator>(Ref<ListBase>(list));
    if (auto* map = dynamic_cast<MapBase*>(&collection)) return Make<MapEnumerator>(Ref<MapBase>(map));
    // An enumerator passed in is returned as it is, so its walk continues from the current
    // position.
    if (auto* enumerator = dynamic_cast<Enumerator*>(&collection)) return Ref<Enumerator>(enumerator);
    return {};
}

int CreateIteration(lua_State* L) {
    // Raising directly is fine here, as no C++ object with a destructor exists yet.
    if (lua_gettop(L) != 1 || lua_isnil(L, 1)) return luaL_error(L, "invalid arguments to method: LuaIteration.CreateIteration");
    std::string error;
    {
        Object* collection = Argument(L, error);
        Ref<Enumerator> enumerator = collection ? EnumeratorOf(*collection) : Ref<Enumerator>();
        if (enumerator) {
            lua::PushObject(L, enumerator.Get());
            return 1;
        }
        if (error.empty()) error = "bad argument #1 to 'CreateIteration' (expected a host collection, got " + lua::Describe(L, 1) + ")";
    }
    // The inner block has ended, so the references are released; Lua copies the message bytes.
    lua_pushlstring(L, error.data(), error.size());
    error = std::string();
    return lua_error(L);
}

int MoveNext(lua_State* L) {
    if (lua_gettop(L) != 1 || lua_isnil(L, 1)) return luaL_error(L, "invalid arguments to method: LuaIteration.MoveNext");
    std::string error;
    {
        Object* object = Argument(L, error);
        // Held for the call: releasing it from the pool may drop the last other reference.
        Ref<Enumerator> enumerator(dynamic_cast<Enumerator*>(object));
        if (enumerator) {
            // Maps return three values and lists two, also at the end. A map of one entry gives
            // true, key, value and then false, nil, nil.
            auto* map = dynamic_cast<MapEnumerator*>(enumerator.Get());
            if (enumerator->MoveNext()) {
                lua_pushboolean(L, 1);
                if (map) {
                    lua::PushValue(L, map->CurrentKey());
                    lua::PushValue(L, map->CurrentValue());
                    return 3;
                }
                lua::PushValue(L, enumerator->Current());
                return 2;
            }
            // Reached only when the walk runs to its end.
            if (LuaState* state = LuaState::Main()) state->Pool().Remove(enumerator.Get());
            lua_pushboolean(L, 0);
            lua_pushnil(L);
            if (map) {
                lua_pushnil(L);
                return 3;
            }
            return 2;
        }
        if (error.empty()) error = "bad argument #1 to 'MoveNext' (expected Enumerator, got " + lua::Describe(L, 1) + ")";
    }
    lua_pushlstring(L, error.data(), error.size());
    error = std::string();
    return lua_error(L);
}

}  // namespace

void LuaIteration::Open(LuaState& state) {
    lua_State* L = state.Raw();
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, CreateIteration);
    lua_setfield(L, -2, "CreateIteration");
    lua_pushcfunction(L, MoveNext);
    lua_setfield(L, -2, "MoveNext");
    // Pops the finished table, leaving the stack as Open found it.
    lua_setglobal(L, "LuaIteration");
}

}  // namespace mavo
