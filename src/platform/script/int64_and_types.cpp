// The `Int64` userdata (64-bit integers beyond 2^53), the `Type` userdata that `TypeOf`
// returns, and the registry table of function identities.

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/script/lua_internal.h"

namespace mavo::lua {

namespace {
// The accepted forms are tried in turn, and `out` is written only on success, so after a failure a
// caller still holds the value it put there beforehand.
bool ToInt64(lua_State* L, int index, int64_t& out) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        out = NumberToInt64(lua_tonumber(L, index));
        return true;
    }
    if (auto* box = ToBox<Int64Box>(L, index, kInt64Tag)) {
        out = box->value;
        return true;
    }
    if (lua_type(L, index) == LUA_TSTRING) {
        const char* text = lua_tostring(L, index);
        char* end = nullptr;
        errno = 0;
        long long value = std::strtoll(text, &end, 10);
        // The whole text must be one number in range: "12abc" stops at the 'a' and is refused, and
        // text without digits leaves `end` at `text`. A value past 64 bits sets `errno`, which is
        // why it is cleared before the call.
        if (end != text && *end == '\0' && errno == 0) {
            out = value;
            return true;
        }
    }
    return false;
}

// `luaL_error` does not return, so the callers go on without testing the result: when control
// comes back, both operands are set.
int Int64Operands(lua_State* L, int64_t& a, int64_t& b) {
    if (!ToInt64(L, 1, a) || !ToInt64(L, 2, b))
        return luaL_error(L, "Int64 arithmetic on a %s", luaL_typename(L, 2));
    return 0;
}

// Arithmetic wraps like the host's 64-bit integers (the build uses -fwrapv).
int Int64Add(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    PushInt64(L, static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)));
    return 1;
}
int Int64Sub(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    PushInt64(L, static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)));
    return 1;
}
int Int64Mul(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    PushInt64(L, static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)));
    return 1;
}
int Int64Div(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    if (b == 0) return luaL_error(L, "Int64 division by zero");
    // The quotient 2^63 does not fit in 64 bits and the host's division may trap on it, so the
    // wrapped result is pushed directly. Other quotients round toward zero: -7 / 2 gives -3.
    if (a == INT64_MIN && b == -1) {
        PushInt64(L, INT64_MIN);
        return 1;
    }
    PushInt64(L, a / b);
    return 1;
}
int Int64Mod(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    if (b == 0) return luaL_error(L, "Int64 division by zero");
    // Dividing by -1 leaves no remainder, and answering 0 at once avoids the overflow of INT64_MIN
    // % -1. Otherwise the result takes the sign of `a`: -7 % 2 gives -1, where Lua's own `%` on
    // numbers gives 1.
    PushInt64(L, b == -1 ? 0 : a % b);
    return 1;
}
int Int64Unm(lua_State* L) {
    int64_t a = 0;
    ToInt64(L, 1, a);
    // Subtracting as unsigned keeps INT64_MIN defined: it negates to itself.
    PushInt64(L, static_cast<int64_t>(0 - static_cast<uint64_t>(a)));
    return 1;
}
int Int64Eq(lua_State* L) {
    int64_t a = 0, b = 0;
    lua_pushboolean(L, ToInt64(L, 1, a) && ToInt64(L, 2, b) && a == b);
    return 1;
}
int Int64Lt(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    lua_pushboolean(L, a < b);
    return 1;
}
int Int64Le(lua_State* L) {
    int64_t a = 0, b = 0;
    Int64Operands(L, a, b);
    lua_pushboolean(L, a <= b);
    return 1;
}
int Int64ToString(lua_State* L) {
    int64_t a = 0;
    ToInt64(L, 1, a);
    char text[32];
    // The longest text, "-9223372036854775808", has 20 characters, so the buffer holds it with its
    // terminator and `length` is the true length.
    int length = std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(a));
    lua_pushlstring(L, text, static_cast<size_t>(length));
    return 1;
}
int Int64Concat(lua_State* L) {
    // Each Int64 becomes text before the join, because `lua_concat` on a userdata would look up
    // `__concat` and enter this function again.
    for (int i = 1; i <= 2; ++i) {
        if (ToBox<Int64Box>(L, i, kInt64Tag)) {
            lua_pushcfunction(L, Int64ToString);
            lua_pushvalue(L, i);
            lua_call(L, 1, 1);
        } else {
            lua_pushvalue(L, i);
        }
    }
    lua_concat(L, 2);
    return 1;
}
// Int64(value): a number, a decimal text or an Int64; small values come back as numbers.
int Int64New(lua_State* L) {
    int64_t value = 0;
    if (!ToInt64(L, 1, value)) return luaL_argerror(L, 1, "number or decimal text expected");
    PushInt64(L, value);
    return 1;
}
int Int64IsInt64(lua_State* L) {
    lua_pushboolean(L, ToBox<Int64Box>(L, 1, kInt64Tag) != nullptr);
    return 1;
}

int TypeIndex(lua_State* L) {
    auto* box = ToBox<TypeBox>(L, 1, kTypeTag);
    const char* key = lua_tostring(L, 2);
    // Returning no results makes the index expression read as nil.
    if (!box || !key) return 0;
    std::string_view name(key);
    if (name == "Name") {
        lua_pushstring(L, box->type->Name().c_str());
    } else if (name == "FullName") {
        lua_pushstring(L, box->type->FullName().c_str());
    } else {
        lua_pushnil(L);
    }
    return 1;
}
int TypeEq(lua_State* L) {
    auto* a = ToBox<TypeBox>(L, 1, kTypeTag);
    auto* b = ToBox<TypeBox>(L, 2, kTypeTag);
    // Types compare by the address of their table, so two userdata for one type are equal.
    lua_pushboolean(L, a && b && a->type == b->type);
    return 1;
}
int TypeToString(lua_State* L) {
    auto* box = ToBox<TypeBox>(L, 1, kTypeTag);
    lua_pushstring(L, box ? box->type->FullName().c_str() : "Type");
    return 1;
}
}  // namespace

void OpenInt64(lua_State* L) {
    // The key goes on the stack before the table, so that the closing `lua_rawset` finds key and
    // value in order and pops both.
    lua_pushlightuserdata(L, const_cast<char*>(&kInt64Metatable));
    lua_newtable(L);
    const luaL_Reg methods[] = {
        {"__add", Int64Add}, {"__sub", Int64Sub},           {"__mul", Int64Mul},       {"__div", Int64Div},
        {"__mod", Int64Mod}, {"__unm", Int64Unm},           {"__eq", Int64Eq},         {"__lt", Int64Lt},
        {"__le", Int64Le},   {"__tostring", Int64ToString}, {"__concat", Int64Concat}, {nullptr, nullptr}};
    luaL_register(L, nullptr, methods);
    lua_pushstring(L, "Int64");
    lua_setfield(L, -2, "__name");
    lua_rawset(L, LUA_REGISTRYINDEX);

    // Int64 is a callable table: Int64(v) makes one, Int64.IsInt64(v) tells one apart.
    lua_newtable(L);
    lua_pushcfunction(L, Int64IsInt64);
    lua_setfield(L, -2, "IsInt64");
    lua_newtable(L);
    lua_pushcfunction(L, [](lua_State* S) {
        // `__call` receives the called table as argument 1. Dropping it moves the script's value
        // to slot 1, where Int64New reads it.
        lua_remove(S, 1);
        return Int64New(S);
    });
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "Int64");

    lua_pushlightuserdata(L, const_cast<char*>(&kTypeMetatable));
    lua_newtable(L);
    const luaL_Reg typeMethods[] = {
        {"__index", TypeIndex}, {"__eq", TypeEq}, {"__tostring", TypeToString}, {nullptr, nullptr}};
    luaL_register(L, nullptr, typeMethods);
    lua_rawset(L, LUA_REGISTRYINDEX);

    // The weak-keyed table of function identities.
    lua_pushlightuserdata(L, const_cast<char*>(&kFunctionIds));
    lua_newtable(L);
    lua_newtable(L);
    // With weak keys an entry goes away once its function is collected; strong keys would keep the
    // functions in this table alive.
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace mavo::lua
