// The binding of type tables into Lua: class tables, metatables with flattened members,
// and the C functions that dispatch to the thunks.
//
// An object's metatable `__index` is a small Lua closure (which the JIT compiles) that reads
// the flattened method table first, then calls the field's getter; `__newindex` calls the
// setter. Every C function here keeps C++ objects inside a helper that returns before the
// Lua error is raised, so no destructor is skipped.

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "platform/runtime/log.h"
#include "platform/runtime/record_text.h"
#include "platform/script/lua_internal.h"

namespace mavo::lua {

namespace {

/// The members behind one Lua name: overloads of a method, or the constructors.
struct OverloadSet {
    const TypeInfo* type = nullptr;
    std::string name;
    // The order matters when there are several: Choose takes the first one whose test accepts the
    // arguments.
    std::vector<const MemberInfo*> members;
    // True when slot 1 holds the object, so that the script's arguments start at slot 2. Statics,
    // operators and constructors leave it false.
    bool instance = false;
};

// Owned here for the life of the state; closures point at them.
std::vector<std::unique_ptr<OverloadSet>>& OverloadSets() {
    // Closures hold the raw address of a set, so the sets must not move. Growing the vector moves
    // only the `unique_ptr`s, which also keeps the references from NewSet valid.
    static std::vector<std::unique_ptr<OverloadSet>> sets;
    return sets;
}

// `get_Item` is read once, when the factory runs, so the method table must be filled before the
// closure is made. Methods come first, then getters, then the indexer, and `fail` is called only
// when all three have nothing for the key.
const char kIndexSource[] = R"(
local methods, getters, fail = ...
local getItem = methods.get_Item
return function(self, key)
  local m = methods[key]
  if m ~= nil then return m end
  local g = getters[key]
  if g ~= nil then return g(self) end
  if getItem ~= nil then return getItem(self, key) end
  return fail(self, key)
end
)";

// The method table is passed just for its `set_Item`. Assigning to a method's name finds no
// setter, so it goes to the indexer if there is one and to `fail` otherwise.
const char kNewIndexSource[] = R"(
local setters, methods, fail = ...
local setItem = methods.set_Item
return function(self, key, value)
  local s = setters[key]
  if s ~= nil then return s(self, value) end
  if setItem ~= nil then return setItem(self, key, value) end
  return fail(self, key, value)
end
)";

// With the prefix "Engine.", reading `BoxCollider` looks for the loader "Engine.BoxCollider" and
// requires it. Lua calls `__index` only for keys absent from the table, and the loader stores the
// class there, so later reads don't come back here. The type test keeps other keys out of the
// `..`.
const char kLazyModuleSource[] = R"(
local prefix = ...
return function(t, key)
  if type(key) ~= "string" then return nil end
  local full = prefix .. key
  if package.preload[full] ~= nil then return require(full) end
  return nil
end
)";

// Registry keys: the addresses of these.
const char kIndexFactory = 0;
// The values are equal but the objects are distinct, so each address is a key of its own.
const char kNewIndexFactory = 0;
const char kLazyFactory = 0;
// Holds the TypeInfo as light userdata in the metatables of class tables and of instances;
// ClassTableType reads it back.
const char kTypeKey[] = "__mavotype";

std::string Qualified(const OverloadSet& set) {
    return set.type->Name() + "." + set.name;
}
std::string Qualified(const MemberInfo& member) {
    return member.owner->Name() + "." + member.name;
}

std::string DescribeArguments(lua_State* L, int first) {
    std::string text;
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (!text.empty()) text += ", ";
        text += Describe(L, i);
    }
    return "(" + text + ")";
}

// A lone member is checked only for its argument count; its `test` is not run. With `required` 1
// and `arity` 3, five arguments give "takes 1 to 3 arguments, got 5". Failures are thrown, so
// callers need a `try` around this.
[[gnu::noinline]] const MemberInfo& Choose(lua_State* L, const OverloadSet& set, int first, int count) {
    if (set.members.size() == 1) {
        const MemberInfo& member = *set.members.front();
        if (count < member.required || count > member.arity) {
            // A method called with '.' has its first argument in the object's slot, which also
            // makes the count one short. For `obj.Move(5)` the count is 0 and slot 1 holds 5, so
            // checking the object first reports the real mistake instead of a wrong count.
            if (set.instance) CheckSelf(L, member);
            std::string expected =
                member.required == member.arity
                    ? std::to_string(member.arity)
                    : std::to_string(member.required) + " to " + std::to_string(member.arity);
            throw ArgumentError("takes " + expected + " argument" + (member.arity == 1 ? "" : "s") +
                                ", got " + std::to_string(count));
        }
        return member;
    }
    for (const MemberInfo* member : set.members) {
        if (member->test(L, first, count, *member)) return *member;
    }
    if (set.instance) CheckSelf(L, *set.members.front());
    throw ArgumentError("no overload takes " + DescribeArguments(L, first));
}

[[gnu::noinline]] void FillDefaults(lua_State* L, const MemberInfo& member, int count) {
    for (int i = count; i < member.arity; ++i) {
        // `defaults` covers just the optional parameters, so it is indexed from `required`. With
        // `required` 1, `arity` 3 and two arguments given, `i` is 2 and defaults[1] is pushed.
        // `count` must not be below `required`, or the index would wrap.
        PushValue(L, member.defaults[static_cast<size_t>(i - member.required)]);
    }
}

bool RunFunction(lua_State* L, const OverloadSet& set, int& results) {
    try {
        int first = set.instance ? 2 : 1;
        // For `obj:M(a, b)` the top is 3 and `first` is 2, which gives 2. An instance method
        // called with nothing at all gives -1, which never equals an arity and is raised to 0
        // below.
        int count = lua_gettop(L) - first + 1;
        // The common case: one member, called with all its arguments.
        const MemberInfo* member = set.members.size() == 1 ? set.members.front() : nullptr;
        if (!member || count != member->arity) {
            count = std::max(0, count);
            member = &Choose(L, set, first, count);
            if (count < member->arity) FillDefaults(L, *member, count);
        }
        // Makes messages number the arguments as the script counts them: for a method, the value
        // in slot 2 is argument 1.
        SetArgumentShift(set.instance ? 1 : 0);
        results = member->body(L, *member);
        return true;
    } catch (const std::exception& e) {
        PushError(L, Qualified(set) + ": " + e.what());
        return false;
    }
}

int CallFunction(lua_State* L) {
    auto* set = static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = 0;
    if (RunFunction(L, *set, results)) return results;
    // The exception and the strings of RunFunction are gone by now, and the message it pushed is
    // on top, where `lua_error` takes it.
    return lua_error(L);
}

// Lua passes the called table first. Without it the stack looks the same as in a call of `New`, so
// both entry points share one overload set.
int CallConstructor(lua_State* L) {
    lua_remove(L, 1);  // the class table
    return CallFunction(L);
}

// Whether the receiver of an access is a host object (kept alive through the access).
bool IsObjectReceiver(const MemberInfo& member) {
    // A value record's self points at data inside its userdata, not at an Object, so it must not
    // be cast and counted as one.
    return member.kind != MemberKind::StaticField && member.owner->GetKind() == TypeInfo::Kind::Class;
}

bool RunGet(lua_State* L, const MemberInfo& member, int& results) {
    try {
        // A static getter is called with the class table in slot 1, so there is no object to check
        // and `self` is null. CheckSelf throws, which is why it sits inside the `try`.
        void* self = member.kind == MemberKind::StaticField ? nullptr : CheckSelf(L, member);
        Ref<Object> keep(IsObjectReceiver(member) ? static_cast<Object*>(self) : nullptr);
        results = member.luaGet(L, member, self);
        return true;
    } catch (const std::exception& e) {
        PushError(L, Qualified(member) + ": " + e.what());
        return false;
    }
}

int GetMember(lua_State* L) {
    auto* member = static_cast<const MemberInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = 0;
    if (RunGet(L, *member, results)) return results;
    return lua_error(L);
}

bool RunSet(lua_State* L, const MemberInfo& member) {
    try {
        void* self = member.kind == MemberKind::StaticField ? nullptr : CheckSelf(L, member);
        Ref<Object> keep(IsObjectReceiver(member) ? static_cast<Object*>(self) : nullptr);
        SetArgumentShift(1);
        // The new value is in slot 2, after the object or class table; the shift of 1 set above
        // makes it argument 1 in messages.
        member.luaSet(L, member, self, 2);
        return true;
    } catch (const std::exception& e) {
        PushError(L, Qualified(member) + ": " + e.what());
        return false;
    }
}

int SetMember(lua_State* L) {
    auto* member = static_cast<const MemberInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (RunSet(L, *member)) return 0;
    return lua_error(L);
}

// Reached when a key is no method, field or indexer of the class.
bool DescribeMissing(lua_State* L, const TypeInfo& type, bool write) {
    std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : Describe(L, 2);
    // An unusable object is reported before the key, since a null or destroyed object explains the
    // failure better than an unknown name.
    if (auto* box = ToBox<ObjectBox>(L, 1, kObjectTag)) {
        if (!box->object) {
            PushError(L, type.Name() + "." + key + ": the " + type.Name() + " is null");
            return true;
        }
        if (box->object->IsDestroyed()) {
            PushError(L, type.Name() + "." + key + ": the " + type.Name() + " was destroyed");
            return true;
        }
    }
    // A read-only field or a method exists but has no setter, so a write to it gets this message;
    // a name the type does not have falls to the other one.
    if (write && type.FindMember(key)) {
        PushError(L, type.Name() + "." + key + " cannot be set");
    } else {
        PushError(L, type.Name() + " has no member '" + key + "'");
    }
    return true;
}

int FailIndex(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    DescribeMissing(L, *type, false);
    return lua_error(L);
}

int FailNewIndex(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    DescribeMissing(L, *type, true);
    return lua_error(L);
}

int FailStaticNewIndex(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    {
        // The inner block ends the life of `key` before `lua_error` jumps out of the function.
        // Only keys absent from the class table arrive here, because Lua assigns to present ones
        // without `__newindex`.
        std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : Describe(L, 2);
        PushError(L, type->Name() + " has no static field '" + key + "'");
    }
    return lua_error(L);
}

int ObjectGc(lua_State* L) {
    auto* box = ToBox<ObjectBox>(L, 1, kObjectTag);
    LuaState* state = LuaState::Main();
    // When there is no main state, there is no pool to give the box back to, and nothing is done.
    if (box && state) state->Pool().Release(*box);
    return 0;
}

int ObjectEq(lua_State* L) {
    auto* a = ToBox<ObjectBox>(L, 1, kObjectTag);
    auto* b = ToBox<ObjectBox>(L, 2, kObjectTag);
    // Two boxes are equal when they hold the same object, and two null ones are equal as well. Lua
    // does not call `__eq` for operands of different types, so `obj == nil` is false even for a
    // null or destroyed object.
    lua_pushboolean(L, a && b && a->object == b->object);
    return 1;
}

bool RunToString(lua_State* L) {
    try {
        if (auto* box = ToBox<ObjectBox>(L, 1, kObjectTag)) {
            // The null test must come first, as the second one reads the object. Scripts see a
            // destroyed object printed just like a null one.
            if (!box->object || box->object->IsDestroyed()) {
                lua_pushstring(L, "null");
            } else {
                PushString(L, box->object->Describe());
            }
        } else if (auto* record = ToBox<RecordBox>(L, 1, kRecordTag)) {
            PushString(L, DescribeRecord(*record->type, record->Data()));
        } else {
            lua_pushstring(L, luaL_typename(L, 1));
        }
        return true;
    } catch (const std::exception& e) {
        PushError(L, e.what());
        return false;
    }
}

int ToString(lua_State* L) {
    if (RunToString(L)) return 1;
    return lua_error(L);
}

int RecordGc(lua_State* L) {
    if (auto* box = ToBox<RecordBox>(L, 1, kRecordTag)) {
        // The tag is cleared before the value is destroyed, so that the userdata no longer passes
        // for a live record and its value is not destroyed twice.
        box->tag = 0;
        box->type->destroyValue(box->Data());
    }
    return 0;
}

int RecordEq(lua_State* L) {
    auto* a = ToBox<RecordBox>(L, 1, kRecordTag);
    auto* b = ToBox<RecordBox>(L, 2, kRecordTag);
    // Records of different types are never equal. A type without `equalValues` falls back to
    // identity, so two copies with the same contents then differ.
    bool equal = a && b && a->type == b->type &&
                 (a->type->equalValues ? a->type->equalValues(a->Data(), b->Data()) : a == b);
    lua_pushboolean(L, equal);
    return 1;
}

// Pushes a function made by the chunk `source` from `count` values below the top.
void MakeClosure(lua_State* L, const char* key, const char* source, size_t size, int count) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Each source is compiled once per state and kept in the registry under its key. The chunk is
    // duplicated before `lua_rawset`, which pops a copy and leaves one to call.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        if (luaL_loadbuffer(L, source, size, "=binding") != 0) lua_error(L);
        lua_pushlightuserdata(L, const_cast<char*>(key));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    // Moves the chunk below its arguments: with `count` 3, `a b c chunk` becomes `chunk a b c`,
    // and the call replaces all four with the closure.
    lua_insert(L, -count - 1);
    lua_call(L, count, 1);
}

OverloadSet& NewSet(const TypeInfo& type, std::string name, bool instance) {
    auto set = std::make_unique<OverloadSet>();
    set->type = &type;
    set->name = std::move(name);
    set->instance = instance;
    OverloadSets().push_back(std::move(set));
    return *OverloadSets().back();
}

void PushFunction(lua_State* L, OverloadSet& set, lua_CFunction function = CallFunction) {
    // The set travels as upvalue 1, where CallFunction reads it. Lua does not own it.
    lua_pushlightuserdata(L, &set);
    lua_pushcclosure(L, function, 1);
}

/// Every member name of the class and its bases, in declaration order from the root.
std::vector<std::string> MemberNames(const TypeInfo& type) {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->Base()) chain.push_back(t);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // The chain was collected from the class up to the root, so it is walked backwards. A name
    // declared again in a derived class keeps the place of its first appearance.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& member : (*it)->OwnMembers()) {
            // Constructors are not inherited; PushNewClassTable collects the type's own ones.
            if (member->kind == MemberKind::Constructor) continue;
            if (seen.insert(member->name).second) names.push_back(member->name);
        }
    }
    return names;
}

bool IsInstanceKind(MemberKind kind) {
    return kind == MemberKind::Method || kind == MemberKind::Field || kind == MemberKind::Property;
}

/// Fills the table at -3 (functions) and the tables at -2 (getters) and -1 (setters) with
/// the instance or the static members of `type`, inherited ones included.
void FillMembers(lua_State* L, const TypeInfo& type, bool instance) {
    for (const std::string& name : MemberNames(type)) {
        auto found = type.FindMembers(name);
        std::vector<const MemberInfo*> members;
        for (const MemberInfo* member : found) {
            // A name may cover both instance and static members, and each call of FillMembers
            // keeps the half it was asked for.
            if (IsInstanceKind(member->kind) == instance) members.push_back(member);
        }
        if (members.empty()) continue;
        // The first member decides what the name is. If it is a method, only members of the same
        // kind join its overload set; otherwise it alone supplies the getter and the setter.
        const MemberInfo& first = *members.front();
        if (first.kind == MemberKind::Method || first.kind == MemberKind::StaticMethod) {
            OverloadSet& set = NewSet(type, name, instance);
            for (const MemberInfo* member : members) {
                if (member->kind == first.kind) set.members.push_back(member);
            }
            PushFunction(L, set);
            // The pushed function moves each table one place down: the function table from -3 to
            // -4, and likewise the getters to -3 and the setters to -2 further on.
            lua_setfield(L, -4, name.c_str());
            continue;
        }
        if (first.luaGet) {
            lua_pushlightuserdata(L, const_cast<MemberInfo*>(&first));
            lua_pushcclosure(L, GetMember, 1);
            lua_setfield(L, -3, name.c_str());
        }
        // A member without `luaSet` gets no entry, so a write to it ends in the fail function.
        if (first.luaSet) {
            lua_pushlightuserdata(L, const_cast<MemberInfo*>(&first));
            lua_pushcclosure(L, SetMember, 1);
            lua_setfield(L, -2, name.c_str());
        }
    }
}

/// Builds the class table of `type` (statics, constructors, enumeration values) and leaves it
/// on the stack.
void PushNewClassTable(lua_State* L, const TypeInfo& type) {
    lua_newtable(L);  // class table
    if (type.GetKind() == TypeInfo::Kind::Enum) {
        // The values are plain entries and the metatable made here carries only the type, with no
        // guard against writes.
        for (const auto& [name, value] : type.EnumValues()) {
            PushInt64(L, value);
            lua_setfield(L, -2, name.c_str());
        }
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
        lua_setfield(L, -2, kTypeKey);
        lua_setmetatable(L, -2);
        return;
    }
    lua_newtable(L);  // static getters
    lua_newtable(L);  // static setters
    // The class table itself lies at -3 here, so static methods become its direct entries and
    // calls to them pass through no metamethod.
    FillMembers(L, type, false);
    lua_newtable(L);  // metatable of the class table
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_setfield(L, -2, kTypeKey);
    lua_pushstring(L, type.FullName().c_str());
    lua_setfield(L, -2, "__name");
    // __index(classTable, key): the static getters; a missing key reads as nil.
    lua_newtable(L);  // no methods: they sit in the class table itself
    // This is the getters table: the metatable, the setters and the empty table just pushed lie
    // above it. The lazy look-up then serves as the `fail` argument of the index factory.
    lua_pushvalue(L, -4);
    // A missing key may be a lazily bound class nested under this one ("Engine.BoxCollider").
    lua_pushstring(L, (type.FullName() + ".").c_str());
    MakeClosure(L, &kLazyFactory, kLazyModuleSource, sizeof(kLazyModuleSource) - 1, 1);
    MakeClosure(L, &kIndexFactory, kIndexSource, sizeof(kIndexSource) - 1, 3);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, -2);
    // An empty method table means no `set_Item`, so an assignment without a static setter goes
    // straight to FailStaticNewIndex.
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, FailStaticNewIndex, 1);
    MakeClosure(L, &kNewIndexFactory, kNewIndexSource, sizeof(kNewIndexSource) - 1, 3);
    lua_setfield(L, -2, "__newindex");
    // Calling the class constructs it.
    OverloadSet* constructors = nullptr;
    for (const auto& member : type.OwnMembers()) {
        if (member->kind != MemberKind::Constructor) continue;
        // The set is made at the first constructor, so a type without one gets neither `__call`
        // nor `New`.
        if (!constructors) constructors = &NewSet(type, "new", false);
        constructors->members.push_back(member.get());
    }
    if (constructors) {
        PushFunction(L, *constructors, CallConstructor);
        lua_setfield(L, -2, "__call");
        PushFunction(L, *constructors);
        lua_setfield(L, -5, "New");
    }
    // Attached last on purpose: `lua_setfield` honours `__newindex`, so storing "New" or a static
    // method after this would end in FailStaticNewIndex. The pop then drops the getters and
    // setters, which live on as upvalues of the closures.
    lua_setmetatable(L, -4);
    lua_pop(L, 2);
}

/// Pushes the module table for a dotted path, creating the missing ones. Raw access: a
/// module may be a class table, whose metatable guards its statics.
void PushModule(lua_State* L, const std::string& path) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    // For "A.B" the first pass replaces the globals table with A and the second replaces A with B,
    // so one table is left on the stack. An empty path leaves the globals table itself.
    while (!path.empty() && start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        lua_pushstring(L, part.c_str());
        lua_rawget(L, -2);
        // A value that is not a table is replaced by a new one under the same name.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushstring(L, part.c_str());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

void SetClassTable(lua_State* L, const TypeInfo& type) {
    PushModule(L, type.Module());
    PushNewClassTable(L, type);
    // A plain module table made earlier under this name (for a nested class or a delegate
    // bound first) hands its entries to the class table.
    lua_pushstring(L, type.Name().c_str());
    lua_rawget(L, -3);
    // Only a plain table is merged; one that already carries a type is simply replaced.
    if (lua_istable(L, -1) && !ClassTableType(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // `lua_rawset` consumes a key, and `lua_next` needs the current one to go on, so the
            // key is duplicated below the value. The raw write also passes by the `__newindex` of
            // the class table.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -5);
        }
    }
    lua_pop(L, 1);
    lua_pushstring(L, type.Name().c_str());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

int OpenLazyClass(lua_State* L) {
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
    // `require` caches the returned table, while SetClassTable also stores it in its module, so
    // the class is built at first use and then found directly.
    SetClassTable(L, *type);
    return 1;
}

void MarkLazyModule(lua_State* L, const std::string& module) {
    PushModule(L, module);
    // An existing metatable is extended, not replaced, as the module may be a class table. Either
    // way one table is now on top, because `lua_getmetatable` pushes nothing when it fails.
    if (!lua_getmetatable(L, -1)) lua_newtable(L);
    lua_getfield(L, -1, "__index");
    bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    // Class tables come with an `__index` that already does the lazy look-up, and a module marked
    // for an earlier type has one too.
    if (!present) {
        lua_pushstring(L, module.empty() ? "" : (module + ".").c_str());
        MakeClosure(L, &kLazyFactory, kLazyModuleSource, sizeof(kLazyModuleSource) - 1, 1);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

}  // namespace

void* CheckSelf(lua_State* L, const MemberInfo& member) {
    const TypeInfo& owner = *member.owner;
    if (owner.GetKind() == TypeInfo::Kind::ValueRecord) {
        auto* box = ToBox<RecordBox>(L, 1, kRecordTag);
        // Records must match the type exactly; unlike objects below, no derived type is accepted.
        // The pointer returned leads into the userdata, so it is valid only while that stays
        // alive.
        if (!box || box->type != &owner) {
            throw ArgumentError("bad self (" + owner.Name() + " expected, got " + Describe(L, 1) +
                                "); call methods with ':'");
        }
        return box->Data();
    }
    auto* box = ToBox<ObjectBox>(L, 1, kObjectTag);
    if (!box) {
        if (lua_isnoneornil(L, 1)) throw NullReferenceError("the " + owner.Name() + " is nil");
        throw ArgumentError("bad self (" + owner.Name() + " expected, got " + Describe(L, 1) +
                            "); call methods with ':'");
    }
    // The order is needed: null is ruled out before the object is asked whether it is destroyed,
    // and the type is compared last, so a dead object is reported as such. A derived type passes
    // the check.
    Object* object = box->object;
    if (!object) throw NullReferenceError("the " + owner.Name() + " is null");
    if (object->IsDestroyed()) throw NullReferenceError("the " + box->type->Name() + " was destroyed");
    if (!box->type->IsA(owner)) {
        throw ArgumentError("bad self (" + owner.Name() + " expected, got " + box->type->Name() + ")");
    }
    return object;
}

const TypeInfo* ClassTableType(lua_State* L, int index) {
    // Instances carry the same key in their metatables, so the test for a table keeps them out. A
    // metatable without the key gives nil, which reads as a null type.
    if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return nullptr;
    lua_getfield(L, -1, kTypeKey);
    auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}

void BuildMetatable(lua_State* L, const TypeInfo& type) {
    lua_newtable(L);  // metatable
    lua_newtable(L);  // methods
    lua_newtable(L);  // getters
    lua_newtable(L);  // setters
    FillMembers(L, type, true);
    // __index = factory(methods, getters, fail)
    lua_pushvalue(L, -3);
    // The same index names the next table, since the push before it moved everything down by one:
    // first the methods, then the getters.
    lua_pushvalue(L, -3);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, FailIndex, 1);
    MakeClosure(L, &kIndexFactory, kIndexSource, sizeof(kIndexSource) - 1, 3);
    lua_setfield(L, -5, "__index");
    // __newindex = factory(setters, methods, fail)
    lua_pushvalue(L, -1);
    // The stack is now metatable, methods, getters, setters and the copy of the setters, so -4 is
    // the method table.
    lua_pushvalue(L, -4);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, FailNewIndex, 1);
    MakeClosure(L, &kNewIndexFactory, kNewIndexSource, sizeof(kNewIndexSource) - 1, 3);
    lua_setfield(L, -5, "__newindex");
    // The three tables stay alive as upvalues of the two closures.
    lua_pop(L, 3);
    // Operators are statics named after their metamethod ("__add"); Lua looks for them here.
    for (const char* op : {"__add", "__sub", "__mul", "__div", "__unm", "__lt", "__le", "__concat"}) {
        std::vector<const MemberInfo*> statics;
        for (const MemberInfo* member : type.FindMembers(op)) {
            if (member->kind == MemberKind::StaticMethod) statics.push_back(member);
        }
        if (statics.empty()) continue;
        // Operators are not instance sets: both operands are ordinary arguments from slot 1 on,
        // since the bound object may be on either side.
        OverloadSet& set = NewSet(type, op, false);
        set.members = std::move(statics);
        PushFunction(L, set);
        lua_setfield(L, -2, op);
    }
    bool record = type.GetKind() == TypeInfo::Kind::ValueRecord;
    lua_pushcfunction(L, record ? RecordGc : ObjectGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, record ? RecordEq : ObjectEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, ToString);
    lua_setfield(L, -2, "__tostring");
    lua_pushstring(L, type.FullName().c_str());
    lua_setfield(L, -2, "__name");
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_setfield(L, -2, kTypeKey);
}

void BindAllTypes(LuaState& state) {
    lua_State* L = state.Raw();
    for (const auto& type : TypeRegistry::Instance().All()) {
        // The root object type gets no class table of its own.
        if (type.get() == &TypeRegistry::Instance().ObjectType()) continue;
        if (type->lazy) {
            lua_getglobal(L, "package");
            lua_getfield(L, -1, "preload");
            lua_pushlightuserdata(L, type.get());
            // Only a loader is registered; the class table is not built until a script first names
            // the class or requires it.
            lua_pushcclosure(L, OpenLazyClass, 1);
            lua_setfield(L, -2, type->FullName().c_str());
            lua_pop(L, 2);
            MarkLazyModule(L, type->Module());
            continue;
        }
        SetClassTable(L, *type);
        // SetClassTable leaves the class table on the stack, so it is popped to keep the stack
        // level through the loop.
        lua_pop(L, 1);
    }
}

void ClearBindingData() {
    // Closures still hold the addresses of these sets, so call this only when no bound function
    // can run any more.
    OverloadSets().clear();
}

}  // namespace mavo::lua
