/*
 * Moves data between host lists, values or objects and Lua tables, mostly by working the LuaJIT
 * stack directly. Tables are built by `ArrayTable` on the main state and read back on their own
 * state, either by `EachValue`, which visits any key in `next` order, or by `LuaArrayValues`,
 * which walks 1..n. These helpers put the stack back to its starting height when they return, so a
 * change inside them has to keep pushes and pops balanced. `CreateDataFromLua` sits on top and
 * uses the type's member table to decide which keys to read.
 */
#include "lua_host/lua_tools.h"

#include <luajit-2.1/lua.hpp>

#include <filesystem>

#include "core/module.h"
#include "core/module_params.h"
#include "lua_host/custom_lua_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_convert.h"
#include "platform/script/lua_state.h"

namespace mavo {

namespace {

// Throws instead of returning null, so callers use the result unchecked.
lua_State* MainLua() {
    LuaState* state = LuaState::Main();
    if (!state || !state->IsOpen()) throw ArgumentError("there is no Lua state");
    return state->Raw();
}

// A new table holding `count` values taken from `at`, at keys 1..count.
template <class At>
LuaTableRef ArrayTable(int count, At at) {
    // `at` is called with 0-based indexes and the results land at i + 1: a list of "a", "b"
    // becomes {[1]="a", [2]="b"}. A count of 0 gives an empty table.
    lua_State* L = MainLua();
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        lua::PushValue(L, at(i));
        lua_rawseti(L, -2, i + 1);
    }
    // The reference is taken while the table is still on the stack; popped first, the table would
    // have nothing to keep it from being collected.
    LuaTableRef table = LuaTableRef::FromStack(L, -1);
    lua_pop(L, 1);
    return table;
}

// Calls `visit(L)` with each value of the table on top of the stack, in `next` order.
template <class Visit>
void EachValue(const LuaTableRef& table, Visit visit) {
    lua_State* L = table.State();
    if (!L || !table.Push(L)) return;
    int at = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, at) != 0) {
        visit(L);
        // Drops the value only; the key stays as the input of the next `lua_next`.
        lua_pop(L, 1);
    }
    lua_settop(L, at - 1);
}

// Decides by the exact Lua kind, without Lua's own text/number coercion: for a `List<int>`, the
// table {1, "2", 3} yields 1 and 3. A `ValueList` takes every kind, and a list type not named here
// takes only userdata.
bool Accepts(const ListBase& list, lua_State* L) {
    int kind = lua_type(L, -1);
    if (dynamic_cast<const List<std::string>*>(&list)) return kind == LUA_TSTRING;
    if (dynamic_cast<const List<int>*>(&list) || dynamic_cast<const List<float>*>(&list) ||
        dynamic_cast<const List<double>*>(&list) || dynamic_cast<const List<int64_t>*>(&list))
        return kind == LUA_TNUMBER;
    if (dynamic_cast<const ValueList*>(&list)) return true;
    return kind == LUA_TUSERDATA;
}

}  // namespace

std::vector<Value> LuaArrayValues(const LuaTableRef& table) {
    std::vector<Value> values;
    lua_State* L = table.State();
    if (!L || !table.Push(L)) return values;
    int at = lua_gettop(L);
    // For a table with holes the length may be any border, so {10, nil, 30} can count as 1 or 3.
    // Keys outside 1..count are not read.
    int count = static_cast<int>(lua_objlen(L, at));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, at, i);
        values.push_back(lua::CheckValue(L, -1));
        lua_pop(L, 1);
    }
    lua_settop(L, at - 1);
    return values;
}

// Built from the working directory at the time of the call, so it changes if the process changes
// directory.
std::string LuaTools::GetLuaWrapPath() { return std::filesystem::current_path().string() + "/LuaCode/System/Wrap.lua"; }

void LuaTools::setParent(SceneObject* obj, SceneObject* parent, bool updateLayer, bool reset) {
    if (!obj) throw NullReferenceError("setParent: obj is null");
    // With no parent there is no layer to take, so the object keeps its own even when
    // `updateLayer` is set.
    if (updateLayer && parent) obj->SetLayer(parent->layer());
    Transform& t = obj->transform();
    // Read before the parent changes, so the numbers written back are the old ones whatever
    // `SetParent` does to them. An object at local (10, 0, 0) is again at (10, 0, 0) under the new
    // parent, and its world position may move.
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    t.SetParent(parent ? &parent->transform() : nullptr);
    if (reset) {
        t.SetLocalPositionAndRotation(Vector3(), Quaternion());
        t.SetLocalScale(Vector3::one());
    } else {
        // The local numbers, not the world placement, are what the caller laid out.
        t.SetLocalPositionAndRotation(position, rotation);
        t.SetLocalScale(scale);
    }
}

Callback<void(Module*)> LuaTools::Wrap_Action_Module(const LuaFunctionRef& func) {
    // The lambda holds its own copy of the function reference, so the callback does not depend on
    // the caller's `func` staying alive. The script receives the argument as an `Object*`.
    return Callback<void(Module*)>([func](Module* module) { func.Call(static_cast<Object*>(module)); });
}

Callback<void(ModuleParams*)> LuaTools::wrap_Action_ModuleParams(const LuaFunctionRef& func) {
    return Callback<void(ModuleParams*)>([func](ModuleParams* params) { func.Call(static_cast<Object*>(params)); });
}

LuaTableRef LuaTools::List_stringToLuaTable(const List<std::string>* list) { return ArrayToLuaTable(list); }

LuaTableRef LuaTools::ArrayToLuaTable(const ListBase* array) {
    if (!array) throw NullReferenceError("ArrayToLuaTable: the list is null");
    // The lambda keeps a bare pointer, which is enough because `ArrayTable` finishes with it
    // before returning.
    return ArrayTable(array->Count(), [array](int i) { return array->GetValue(i); });
}

LuaTableRef LuaTools::GetListToLuaTable(const ListBase* list) { return ArrayToLuaTable(list); }

Ref<List<std::string>> LuaTools::luaTableToList_string(const LuaTableRef& table) {
    auto list = Make<List<std::string>>();
    EachValue(table, [&](lua_State* L) {
        // The kind is checked first because `lua_tolstring` would also turn numbers into text. The
        // explicit length keeps strings with embedded NUL bytes whole.
        if (lua_type(L, -1) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(L, -1, &length);
            list->Add(std::string(text, length));
        }
    });
    return list;
}

Ref<ListBase> LuaTools::GetLuaTableToList(const LuaTableRef& table, Ref<ListBase> helpList) {
    // A caller's list is extended in place and returned, so its earlier items stay in front.
    // Values that `Accepts` refuses are skipped without an error.
    if (!helpList) helpList = Make<ValueList>();
    EachValue(table, [&](lua_State* L) {
        if (Accepts(*helpList, L)) helpList->AddValue(lua::CheckValue(L, -1));
    });
    return helpList;
}

LuaTableRef LuaTools::NewLuaTable() {
    LuaState* state = LuaState::Main();
    if (!state || !state->IsOpen()) throw ArgumentError("there is no Lua state");
    return state->NewTable();
}

bool LuaTools::IsType(Object* obj, const TypeInfo* type) {
    if (!obj || !type) return false;
    return TypeRegistry::Instance().Of(*obj).IsA(*type);
}

Ref<Object> LuaTools::CreateDataFromLua(const TypeInfo* type, const LuaTableRef& table) {
    if (!type || !type->create) throw ArgumentError("CreateDataFromLua: the type cannot be created");
    Ref<Object> data = type->create();
    Object* self = data.Get();
    // The type's members drive the loop, so table keys that match no member are ignored.
    for (const MemberInfo* member : type->Fields()) {
        if (!member->get) continue;
        Value value = table.Get<Value>(member->name);
        if (value.IsNull()) continue;
        // Lists are tested before the setter: the member's existing list is filled in place, after
        // any items its construction put there, and is not replaced. A value that is not a Lua
        // object leaves it as it was.
        if (auto* list = member->get(*member, self).As<ListBase>()) {
            auto* items = value.As<LuaValueObject>();
            if (!items) continue;
            LuaTableRef array;
            // The value holds its script object as a plain reference, so it is assigned into the
            // base part of an empty `LuaTableRef` to give `LuaArrayValues` the type it takes.
            static_cast<LuaRef&>(array) = items->ref;
            for (const Value& item : LuaArrayValues(array)) list->AddValue(item);
        } else if (member->set) {
            member->set(*member, self, value);
        }
    }
    return data;
}

std::string LuaTools::LoadPBFile(const std::string& path) {
    CustomLuaLoader* loader = CustomLuaLoader::instance();
    // A missing loader and a missing file end in the same error. The bytes are copied into the
    // string unchanged, NULs included.
    const Bytes* bytes = loader ? loader->LoadPBFile(path) : nullptr;
    if (!bytes) throw ArgumentError("LoadPBFile Error " + path);
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace mavo
