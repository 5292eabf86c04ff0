/*
 * Keeps Lua values alive for the host by storing them in registry slots, and builds the stack
 * layout for calls into them. FromStack puts a value in a slot, Push brings it back, and the last
 * copy to go only queues the slot number on the shared core. Calls go in two steps: BeginCall or
 * BeginMethodCall lays down the traceback handler and the function, then the caller pushes
 * arguments and FinishCall runs them. The table accessors work through the same Push and are meant
 * to leave the stack balanced for their callers.
 */
#include "platform/script/lua_ref.h"

#include "platform/runtime/log.h"
#include "platform/script/lua_internal.h"

namespace mavo {

namespace detail {
LuaRefCell::~LuaRefCell() {
    // Never touches Lua: a reference may die inside a collection or from another destructor.
    if (core && core->L && ref > 0) core->pendingReleases.push_back(ref);
}
}  // namespace detail

LuaRef LuaRef::FromStack(lua_State* L, int index) {
    LuaRef result;
    LuaState* state = LuaState::Main();
    if (!state || lua_isnoneornil(L, index)) return result;
    // luaL_ref pops what it stores, so it gets a copy and the caller's stack stays as it was. The
    // registry is shared by all coroutines of a state, so L may be any of them.
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    result.cell_ = std::make_shared<detail::LuaRefCell>(state->Core(), ref);
    return result;
}

bool LuaRef::IsAlive() const {
    return cell_ && cell_->core && cell_->core->L;
}

lua_State* LuaRef::State() const {
    return IsAlive() ? cell_->core->L : nullptr;
}

bool LuaRef::Push(lua_State* L) const {
    if (!IsAlive()) {
        lua_pushnil(L);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref);
    return true;
}

bool operator==(const LuaRef& a, const LuaRef& b) {
    // Copies share a cell, and two null references both have none, so both cases end here. Two
    // separate FromStack calls on one table give different slots, which only the raw comparison
    // below can match.
    if (a.cell_ == b.cell_) return true;
    lua_State* L = a.State();
    if (!L || L != b.State()) return false;
    a.Push(L);
    b.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

LuaFunctionRef LuaFunctionRef::FromStack(lua_State* L, int index) {
    LuaFunctionRef result;
    if (lua_isnoneornil(L, index)) return result;
    if (lua_type(L, index) != LUA_TFUNCTION) lua::ThrowArgument(L, index, "function");
    static_cast<LuaRef&>(result) = LuaRef::FromStack(L, index);
    return result;
}

LuaTableRef LuaTableRef::FromStack(lua_State* L, int index) {
    LuaTableRef result;
    if (lua_isnoneornil(L, index)) return result;
    if (lua_type(L, index) != LUA_TTABLE) lua::ThrowArgument(L, index, "table");
    static_cast<LuaRef&>(result) = LuaRef::FromStack(L, index);
    return result;
}

namespace lua {

lua_State* BeginCall(const LuaRef& function, int& base) {
    lua_State* L = function.State();
    if (!L || !lua_checkstack(L, LUA_MINSTACK)) return nullptr;
    // With 3 values on the stack, base is 4: the handler goes to 4, the function to 5 and the
    // arguments from 6 on. The caller gets back to the old top with base - 1.
    base = lua_gettop(L) + 1;
    lua_pushcfunction(L, Traceback);
    function.Push(L);
    return L;
}

lua_State* BeginMethodCall(const LuaRef& table, std::string_view name, int& base) {
    lua_State* L = table.State();
    if (!L || !lua_checkstack(L, LUA_MINSTACK)) return nullptr;
    base = lua_gettop(L) + 1;
    lua_pushcfunction(L, Traceback);
    table.Push(L);
    if (!lua_istable(L, -1)) {
        lua_settop(L, base - 1);
        return nullptr;
    }
    lua_pushlstring(L, name.data(), name.size());
    // A plain gettable, not a raw read, so functions inherited through __index are found.
    lua_gettable(L, -2);
    if (!lua_isfunction(L, -1)) {
        lua_settop(L, base - 1);
        return nullptr;
    }
    // Puts the function below the table, which so becomes the first argument, self. This is why
    // CallMethod counts one argument more than it was given.
    lua_insert(L, -2);
    return L;
}

bool FinishCall(lua_State* L, int base, int argCount, int resultCount, bool rethrow) {
    // On success the handler stays at base with the results above it, and the caller removes both.
    // On failure the message stands above the handler, and must be copied before the stack is cut.
    if (lua_pcall(L, argCount, resultCount, base) == 0) return true;
    std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error without a message)";
    lua_settop(L, base - 1);
    if (rethrow) throw LuaError(message);
    Log::Error(message);
    return false;
}

void ThrowDeadReference() {
    throw LuaError("call into a Lua state that is closed");
}

}  // namespace lua

std::vector<Value> LuaFunctionRef::CallValues(std::span<const Value> args, bool rethrow) const {
    std::vector<Value> results;
    int base = 0;
    lua_State* L = lua::BeginCall(*this, base);
    if (!L) {
        if (rethrow) lua::ThrowDeadReference();
        return results;
    }
    // PushValue or CheckValue may throw half way; the guard also drops the handler and the results
    // on a normal return.
    lua::StackGuard guard(L, base - 1);
    for (const Value& arg : args) lua::PushValue(L, arg);
    if (!lua::FinishCall(L, base, static_cast<int>(args.size()), LUA_MULTRET, rethrow)) return results;
    // The handler is at base, so results begin one above: with base 4 and two results they are at
    // 5 and 6.
    for (int i = base + 1; i <= lua_gettop(L); ++i) results.push_back(lua::CheckValue(L, i));
    return results;
}

lua_State* LuaTableRef::PushField(std::string_view key) const {
    lua_State* L = State();
    if (!L) return nullptr;
    Push(L);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return nullptr;
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return L;
}

void LuaTableRef::SetFieldFromStack(lua_State* L, std::string_view key) {
    lua_pushlstring(L, key.data(), key.size());
    // Turns table, value, key into table, key, value, the order rawset wants. It pops the last two
    // and leaves the table for the caller.
    lua_insert(L, -2);
    lua_rawset(L, -3);
}

lua_State* LuaTableRef::PushIndex(int index) const {
    lua_State* L = State();
    if (!L) return nullptr;
    Push(L);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return nullptr;
    }
    lua_rawgeti(L, -1, index);
    lua_remove(L, -2);
    return L;
}

void LuaTableRef::SetIndexFromStack(lua_State* L, int index) { lua_rawseti(L, -2, index); }

LuaFunctionRef LuaTableRef::GetFunction(std::string_view key) const {
    lua_State* L = PushField(key);
    if (!L) return {};
    LuaFunctionRef result;
    if (lua_isfunction(L, -1)) result = LuaFunctionRef::FromStack(L, -1);
    lua_pop(L, 1);
    return result;
}

LuaFunctionRef LuaTableRef::GetMethod(std::string_view key) const {
    lua_State* L = State();
    if (!L) return {};
    Push(L);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return {};
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_gettable(L, -2);
    LuaFunctionRef result;
    if (lua_isfunction(L, -1)) result = LuaFunctionRef::FromStack(L, -1);
    // Two values to drop here, the table and the looked-up value, since unlike PushField this path
    // does not remove the table.
    lua_pop(L, 2);
    return result;
}

int LuaTableRef::Length() const {
    lua_State* L = State();
    if (!L) return 0;
    Push(L);
    int length = lua_istable(L, -1) ? static_cast<int>(lua_objlen(L, -1)) : 0;
    lua_pop(L, 1);
    return length;
}

}  // namespace mavo
