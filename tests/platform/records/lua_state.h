#pragma once
// A plain Lua state with the standard libraries and the protobuf module under both of its
// names, the fixture schemas in the global SET.

#include <luajit-2.1/lua.hpp>

#include <string>
#include <string_view>

#include "fixtures.h"
#include "platform/records/lua_pb_module.h"

namespace mavo::test {

class LuaState {
public:
    LuaState() : L(luaL_newstate()) {
        luaL_openlibs(L);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        for (const char* name : {"pb", "protobuf_c"}) {
            lua_pushcfunction(L, mavo_open_pb);
            lua_setfield(L, -2, name);
        }
        lua_pop(L, 2);
        auto set = FixtureDescriptorSet();
        SetGlobal("SET", std::string_view(reinterpret_cast<const char*>(set.data()), set.size()));
    }
    ~LuaState() { lua_close(L); }
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    void SetGlobal(const char* name, std::string_view bytes) {
        lua_pushlstring(L, bytes.data(), bytes.size());
        lua_setglobal(L, name);
    }

    /// Runs a chunk; returns "" on success, else the error message. A string the chunk
    /// returns is left in `result`.
    std::string Run(const std::string& code) {
        result.clear();
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
            lua_settop(L, 0);
            return error;
        }
        size_t length = 0;
        if (const char* text = lua_tolstring(L, -1, &length)) result.assign(text, length);
        lua_settop(L, 0);
        return "";
    }

    lua_State* L;
    std::string result;
};

}  // namespace mavo::test
