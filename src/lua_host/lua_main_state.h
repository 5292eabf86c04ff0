#pragma once
// `LuaMainState`: the system's Lua state. It reads every script through the live
// `CustomLuaLoader`, and it is the state the host's by-name calls go to.

#include <string_view>

#include "platform/script/lua_state.h"

namespace mavo {

class LuaMainState : public LuaState {
public:
    LuaMainState();
    ~LuaMainState();

    /// The live main state, or null before it is built and after it was destroyed.
    static LuaMainState* instance();

    /// A function by dotted global name; a miss gives null and is not logged.
    LuaFunctionRef GetLuaFunction(std::string_view name) const { return GetFunction(name); }
    /// Closes the state; every reference into it is dead from now on.
    void Destroy();
    lua_State* GetIntPtr() const { return Raw(); }

    /// Starts the call profiler once; `DetachProfiler` stops it.
    void AttachProfiler();
    void DetachProfiler();

    LuaTableRef profiler;
};

}  // namespace mavo
