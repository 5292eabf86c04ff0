// Proxies that let scripts add to, remove from, clear and invoke a host callback
// (`obj.onChange:Add(f)`), or keep one that a host method returned.

#include "platform/script/lua_internal.h"

namespace mavo::lua {

namespace {

const char kProxyMetatable = 0;

ProxyBox* CheckProxy(lua_State* L) {
    auto* box = ToBox<ProxyBox>(L, 1, kProxyTag);
    if (!box) throw ArgumentError("bad self (callback expected, got " + Describe(L, 1) + "); call with ':'");
    return box;
}

enum class ProxyOp { Add, Remove, Clear, Invoke };

bool RunProxy(lua_State* L, ProxyOp op, int& results) {
    try {
        ProxyBox* box = CheckProxy(L);
        Ref<Object> keep = box->owner;
        SetArgumentShift(1);
        results = 0;
        switch (op) {
            case ProxyOp::Add:
                box->ops->add(L, box->field, 2);
                break;
            case ProxyOp::Remove:
                box->ops->remove(L, box->field, 2);
                break;
            case ProxyOp::Clear:
                box->ops->clear(box->field);
                break;
            case ProxyOp::Invoke:
                results = box->ops->invoke(L, box->Value(), 2);
                break;
        }
        return true;
    } catch (const std::exception& e) {
        PushError(L, std::string("Callback: ") + e.what());
        return false;
    }
}

template <ProxyOp kOp>
int ProxyCall(lua_State* L) {
    int results = 0;
    if (RunProxy(L, kOp, results)) return results;
    return lua_error(L);
}

int ProxyIndex(lua_State* L) {
    auto* box = ToBox<ProxyBox>(L, 1, kProxyTag);
    const char* key = lua_tostring(L, 2);
    if (!box || !key) return 0;
    std::string_view name(key);
    if (name == "Count") {
        lua_pushnumber(L, box->ops->count(box->field));
    } else if (name == "Add") {
        lua_pushcfunction(L, ProxyCall<ProxyOp::Add>);
    } else if (name == "Remove") {
        lua_pushcfunction(L, ProxyCall<ProxyOp::Remove>);
    } else if (name == "Clear") {
        lua_pushcfunction(L, ProxyCall<ProxyOp::Clear>);
    } else if (name == "Invoke") {
        lua_pushcfunction(L, ProxyCall<ProxyOp::Invoke>);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int ProxyGc(lua_State* L) {
    if (auto* box = ToBox<ProxyBox>(L, 1, kProxyTag)) {
        box->tag = 0;
        std::destroy_at(box);
    }
    return 0;
}

int ProxyEq(lua_State* L) {
    auto* a = ToBox<ProxyBox>(L, 1, kProxyTag);
    auto* b = ToBox<ProxyBox>(L, 2, kProxyTag);
    lua_pushboolean(L, a && b && a->field == b->field);
    return 1;
}

}  // namespace

void PushCallbackProxy(lua_State* L, Object* owner, void* field, const CallbackOps* ops, Object* holder,
                       void* held) {
    auto* box = static_cast<ProxyBox*>(lua_newuserdata(L, sizeof(ProxyBox)));
    std::construct_at(box, ProxyBox{kProxyTag, Ref<Object>(owner), field, ops, Ref<Object>(holder), held});
    lua_pushlightuserdata(L, const_cast<char*>(&kProxyMetatable));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_setmetatable(L, -2);
}

void* TestCallbackProxy(lua_State* L, int index, const CallbackOps* ops) {
    auto* box = ToBox<ProxyBox>(L, index, kProxyTag);
    return box && box->ops == ops ? box->Value() : nullptr;
}

void OpenCallbackProxy(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kProxyMetatable));
    lua_newtable(L);
    const luaL_Reg methods[] = {{"__index", ProxyIndex},
                                {"__call",
                                 [](lua_State* S) {
                                     // proxy(...) invokes; the proxy itself is the first argument.
                                     return ProxyCall<ProxyOp::Invoke>(S);
                                 }},
                                {"__gc", ProxyGc},
                                {"__eq", ProxyEq},
                                {nullptr, nullptr}};
    luaL_register(L, nullptr, methods);
    lua_pushstring(L, "Callback");
    lua_setfield(L, -2, "__name");
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace mavo::lua
