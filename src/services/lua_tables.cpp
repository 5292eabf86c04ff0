#include "services/lua_tables.h"

#include "platform/script/lua_state.h"

namespace mavo {

namespace {

// Lists a table's keys and values as one flat run of results. It lives in
// package.loaded, so it adds no global.
constexpr std::string_view kFlatten = R"(
package.loaded["mavo_services_flatten"] = function(t)
    local out, n = {}, 0
    for k, v in pairs(t) do
        out[n + 1] = tostring(k)
        out[n + 2] = v
        n = n + 2
    end
    return unpack(out, 1, n)
end)";

LuaFunctionRef Flatten() {
    LuaState* state = LuaState::Main();
    if (!state) throw ArgumentError("a Lua table without a Lua state");
    LuaFunctionRef function = state->GetFunction("package.loaded.mavo_services_flatten");
    if (!function) {
        state->DoStringOrThrow(kFlatten, "services");
    }
    return state->GetFunction("package.loaded.mavo_services_flatten");
}

Ref<ValueMap> Read(const LuaRef& table, int depth) {
    if (depth > 32) throw ArgumentError("Lua table nested too deeply");
    Value args[] = {Value(Make<LuaValueObject>(table))};
    std::vector<Value> flat = Flatten().CallValues(args, true);
    auto map = Make<ValueMap>();
    for (size_t i = 0; i + 1 < flat.size(); i += 2) {
        std::string key = flat[i].ToString();
        if (map->Contains(key)) throw ArgumentError("repeated key \"" + key + "\" in a Lua table");
        Value value = flat[i + 1];
        if (IsLuaTable(value)) value = Value(Read(value.As<LuaValueObject>()->ref, depth + 1));
        map->Set(key, value);
    }
    return map;
}

}  // namespace

bool IsLuaTable(const Value& value) { return value.As<LuaValueObject>() != nullptr; }

Ref<ValueMap> LuaTableToMap(const Value& table) {
    auto* lua = table.As<LuaValueObject>();
    if (!lua) throw ArgumentError("not a Lua table");
    return Read(lua->ref, 0);
}

}  // namespace mavo
