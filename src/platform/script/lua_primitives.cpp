// The primitives behind `LuaType<T>`: pushing and checking single values.

#include <cxxabi.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/record_text.h"
#include "platform/script/lua_internal.h"

namespace mavo::lua {

// Carries single values between C++ and the Lua stack: the Push functions put a value on top, the
// Check functions read one and throw ArgumentError through ThrowArgument on a mismatch, and the Is
// and Test functions answer without throwing. Userdata is recognised through ToBox, by size and
// tag, before any other field of it is read. The metatables for Int64 and type boxes, and the
// table of function ids, are looked up in the registry under the addresses of the constants below,
// so those entries have to be in place before the boxes are pushed. Error texts also depend on
// shared state, the argument shift, which turns a stack index into the number the script's author
// would count.
const char kFunctionIds = 0;
const char kInt64Metatable = 0;
const char kTypeMetatable = 0;

int64_t NumberToInt64(double value) {
    // Truncation goes toward zero, so -2.7 gives -2, and a value past the range, such as 1e30,
    // ends at the largest int64_t.
    return SaturatingCast<int64_t>(std::trunc(value));
}

namespace {
constexpr double kExactLimit = 9007199254740992.0;  // 2^53: every integer up to it is exact

/// A value record of any registered value type, boxed for a `Value`.
class ErasedBox final : public BoxBase {
public:
    ErasedBox(const TypeInfo& type, const void* value)
        : type_(&type),
          storage_((type.valueSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1) {
        type.copyValue(storage_.data(), value);
    }
    ~ErasedBox() override { type_->destroyValue(storage_.data()); }
    const std::type_info& ValueType() const override { return *type_->CppType(); }
    const void* Address() const override { return storage_.data(); }
    Ref<BoxBase> Copy() const override { return Make<ErasedBox>(*type_, Address()); }
    std::string Text() const override { return DescribeRecord(*type_, Address()); }
    bool Equals(const BoxBase& other) const override {
        // The types must match first, because equalValues reads both addresses as this box's type.
        // A type without equalValues falls back to identity: a box then equals only itself.
        if (other.ValueType() != ValueType()) return false;
        return type_->equalValues ? type_->equalValues(Address(), other.Address()) : this == &other;
    }

private:
    const TypeInfo* type_;
    std::vector<std::max_align_t> storage_;
};

// Infinity equals its own truncation, so isfinite has to rule it out; NaN fails as well.
bool IsIntegral(double value) {
    return std::isfinite(value) && std::trunc(value) == value;
}
}  // namespace

int Top(lua_State* L) {
    return lua_gettop(L);
}
void SetTop(lua_State* L, int top) {
    lua_settop(L, top);
}
void Pop(lua_State* L, int count) {
    lua_pop(L, count);
}

void PushNil(lua_State* L) {
    lua_pushnil(L);
}
void PushBool(lua_State* L, bool value) {
    lua_pushboolean(L, value ? 1 : 0);
}
void PushNumber(lua_State* L, double value) {
    lua_pushnumber(L, value);
}
void PushString(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
}

void PushInt64(lua_State* L, int64_t value) {
    // Within 2^53 either way a double holds each integer exactly, so a plain Lua number will do.
    // Beyond it 9007199254740993 would round to 9007199254740992, so the value is boxed instead.
    // Each push makes a new userdata, so two boxes of equal value are still different table keys.
    if (value >= -static_cast<int64_t>(kExactLimit) && value <= static_cast<int64_t>(kExactLimit)) {
        lua_pushnumber(L, static_cast<double>(value));
        return;
    }
    auto* box = static_cast<Int64Box*>(lua_newuserdata(L, sizeof(Int64Box)));
    box->tag = kInt64Tag;
    box->value = value;
    lua_pushlightuserdata(L, const_cast<char*>(&kInt64Metatable));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_setmetatable(L, -2);
}

// Values above 2^63 wrap into the signed range; they are not used as ids.
void PushUInt64(lua_State* L, uint64_t value) {
    PushInt64(L, static_cast<int64_t>(value));
}

void PushObject(lua_State* L, const Object* object) {
    LuaState* state = LuaState::Main();
    if (!state || !object) {
        lua_pushnil(L);
        return;
    }
    state->Pool().Push(L, object);
}

namespace {
// Registry key by address. Unlike the Int64 and type metatables, the table behind it is built by
// PushKeepAlive on first use.
const char kKeepAliveMetatable = 0;

int KeepAliveGc(lua_State* L) {
    // Lua frees the userdata's memory itself but knows nothing of C++ destructors, so the
    // reference has to be dropped here or the object would never be released.
    std::destroy_at(static_cast<Ref<Object>*>(lua_touserdata(L, 1)));
    return 0;
}
}  // namespace

// Leaves a userdata on the stack that owns one reference to the object, so the object lives at
// least until Lua collects that userdata.
void PushKeepAlive(lua_State* L, Ref<Object> object) {
    void* slot = lua_newuserdata(L, sizeof(Ref<Object>));
    std::construct_at(static_cast<Ref<Object>*>(slot), std::move(object));
    lua_pushlightuserdata(L, const_cast<char*>(&kKeepAliveMetatable));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushcfunction(L, KeepAliveGc);
        lua_setfield(L, -2, "__gc");
        lua_pushlightuserdata(L, const_cast<char*>(&kKeepAliveMetatable));
        // The copy goes into the registry and the original stays on top, so both paths reach the
        // setmetatable call with the metatable above the userdata.
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_setmetatable(L, -2);
}

// Pushes a copy, so what the script later changes is not the caller's value. The metatable comes
// from the main state, which must exist.
void PushRecord(lua_State* L, const TypeInfo& type, const void* value) {
    LuaState* state = LuaState::Main();
    int metatable = state->MetatableOf(L, type);
    auto* box = static_cast<RecordBox*>(lua_newuserdata(L, sizeof(RecordBox) + type.valueSize));
    // The tag stays 0 until the value has been copied, so ToBox cannot take a half-built box for a
    // record. The metatable follows last for the same reason: nothing attached to it can run on a
    // value that was never constructed.
    box->tag = 0;
    box->type = &type;
    type.copyValue(box->Data(), value);
    box->tag = kRecordTag;
    lua_rawgeti(L, LUA_REGISTRYINDEX, metatable);
    lua_setmetatable(L, -2);
}

void PushValue(lua_State* L, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            lua_pushnil(L);
            return;
        case Value::Kind::Bool:
            lua_pushboolean(L, value.ToBool() ? 1 : 0);
            return;
        case Value::Kind::Int:
            PushInt64(L, value.ToInt());
            return;
        case Value::Kind::Float:
        case Value::Kind::Double:
            lua_pushnumber(L, value.ToDouble());
            return;
        case Value::Kind::Text:
            PushString(L, value.Text());
            return;
        case Value::Kind::Object:
            break;
    }
    Object* object = value.AsObject();
    // A Lua value that CheckValue wrapped, such as a table or function, goes back as the very same
    // Lua value, not as an object around it.
    if (auto* lua = dynamic_cast<LuaValueObject*>(object)) {
        lua->ref.Push(L);
        return;
    }
    // Boxed values of a registered record type become records again. Any other box, and a null
    // object, falls through to PushObject, which turns null into nil.
    if (auto* box = dynamic_cast<BoxBase*>(object)) {
        const TypeInfo* type = TypeRegistry::Instance().FindValueType(box->ValueType());
        if (type && type->GetKind() == TypeInfo::Kind::ValueRecord) {
            PushRecord(L, *type, box->Address());
            return;
        }
    }
    PushObject(L, object);
}

void PushType(lua_State* L, const TypeInfo* type) {
    if (!type) {
        lua_pushnil(L);
        return;
    }
    auto* box = static_cast<TypeBox*>(lua_newuserdata(L, sizeof(TypeBox)));
    box->tag = kTypeTag;
    box->type = type;
    lua_pushlightuserdata(L, const_cast<char*>(&kTypeMetatable));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_setmetatable(L, -2);
}

bool IsNil(lua_State* L, int index) {
    return lua_isnoneornil(L, index);
}
// Nil and a missing argument count as booleans here because CheckBool reads both as false.
bool IsBool(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TBOOLEAN || lua_isnoneornil(L, index);
}
// Looks at the actual type, so the string "12" is not a number here, although CheckInt64 would
// read it as 12.
bool IsNumber(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNUMBER || ToBox<Int64Box>(L, index, kInt64Tag) != nullptr;
}
bool IsString(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING;
}
bool IsFunction(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TFUNCTION;
}
void NewArray(lua_State* L, int count) { lua_createtable(L, count, 0); }

// Pops the value on top of the stack. A negative `table` is resolved while that value is still
// there, so a table directly below it is -2. Metamethods are bypassed.
void SetArrayItem(lua_State* L, int table, int position) { lua_rawseti(L, table, position); }

void PushArrayItem(lua_State* L, int table, int position) { lua_rawgeti(L, table, position); }

int ArrayLength(lua_State* L, int index) { return static_cast<int>(lua_objlen(L, index)); }

void RemoveAt(lua_State* L, int index) { lua_remove(L, index); }

int AbsoluteIndex(lua_State* L, int index) {
    // A relative index shifts with each push, an absolute one does not: with 5 values on the
    // stack, -1 becomes 5 and -2 becomes 4. Pseudo-indices, at or below LUA_REGISTRYINDEX, name no
    // stack slot and pass unchanged.
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
}

bool IsTable(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TTABLE;
}

std::string Describe(lua_State* L, int index) {
    if (auto* box = ToBox<ObjectBox>(L, index, kObjectTag)) {
        // The box outlives its object, so the pointer is tested before the object is asked for its
        // type.
        if (!box->object) return "null object";
        return box->object->GetType().Name();
    }
    if (auto* box = ToBox<RecordBox>(L, index, kRecordTag)) return box->type->Name();
    if (ToBox<Int64Box>(L, index, kInt64Tag)) return "Int64";
    if (ToBox<TypeBox>(L, index, kTypeTag)) return "Type";
    if (lua_isnone(L, index)) return "no value";
    return luaL_typename(L, index);
}

namespace {
// Methods count their arguments after the object, as the script wrote them.
int g_argumentShift = 0;
}  // namespace

void SetArgumentShift(int shift) {
    g_argumentShift = shift;
}

int ArgumentNumber(int index) {
    // With a shift of 1 for the object, stack index 2 is reported as argument #1.
    return index - g_argumentShift;
}

// Leaves only by throwing, which is why the Check functions can end on this call without returning
// a value.
void ThrowArgument(lua_State* L, int index, std::string_view expected) {
    throw ArgumentError("bad argument #" + std::to_string(ArgumentNumber(index)) + " (" +
                        std::string(expected) + " expected, got " + Describe(L, index) + ")");
}

bool CheckBool(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type == LUA_TBOOLEAN) return lua_toboolean(L, index) != 0;
    if (type == LUA_TNIL || type == LUA_TNONE) return false;
    ThrowArgument(L, index, "boolean");
}

double CheckNumber(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) return lua_tonumber(L, index);
    // The conversion to double rounds beyond 2^53; callers that need each digit use CheckInt64.
    if (auto* box = ToBox<Int64Box>(L, index, kInt64Tag)) return static_cast<double>(box->value);
    ThrowArgument(L, index, "number");
}

int64_t CheckInt64(lua_State* L, int index) {
    // The common case first: one call, and a conversion that truncates by itself. Like
    // Lua's own checks, a numeric string counts as its number.
    double number = lua_tonumber(L, index);
    // lua_tonumber also gives 0 for what is not a number, so 0 proves nothing and goes on to the
    // type test. The bounds lie just inside the int64_t range (about 9.22e18), which keeps the
    // cast defined; NaN fails both comparisons and ends up in NumberToInt64.
    if (number != 0 && number > -9.2e18 && number < 9.2e18) return static_cast<int64_t>(number);
    if (lua_type(L, index) == LUA_TNUMBER) return NumberToInt64(number);
    if (auto* box = ToBox<Int64Box>(L, index, kInt64Tag)) return box->value;
    ThrowArgument(L, index, "number");
}

uint64_t CheckUInt64(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TNUMBER) {
        double value = lua_tonumber(L, index);
        // Undoes the wrap of PushUInt64: 2^64 - 1 is pushed as -1 and comes back here as 2^64 - 1.
        // Saturating would give 0 instead.
        if (value < 0) return static_cast<uint64_t>(NumberToInt64(value));
        return SaturatingCast<uint64_t>(std::trunc(value));
    }
    if (auto* box = ToBox<Int64Box>(L, index, kInt64Tag)) return static_cast<uint64_t>(box->value);
    ThrowArgument(L, index, "number");
}

std::string_view CheckString(lua_State* L, int index) {
    int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) ThrowArgument(L, index, "string");
    size_t length = 0;
    // Turns a number into a string in its stack slot, so this must not be used on a key during
    // lua_next. The view points into Lua's memory and holds only while that string stays
    // reachable; the explicit length keeps embedded zeros.
    const char* text = lua_tolstring(L, index, &length);
    return std::string_view(text, length);
}

Object* CheckObject(lua_State* L, int index, const TypeInfo* type) {
    if (lua_isnoneornil(L, index)) return nullptr;
    auto* box = ToBox<ObjectBox>(L, index, kObjectTag);
    if (!box) ThrowArgument(L, index, type ? type->Name() : "object");
    // A box whose object is gone reads as null, like nil, whatever type was asked for.
    if (!box->object) return nullptr;
    if (type && !box->type->IsA(*type)) ThrowArgument(L, index, type->Name());
    return box->object;
}

// Answers true exactly where CheckObject would not throw, so the two have to change together.
bool TestObject(lua_State* L, int index, const TypeInfo* type) {
    if (lua_isnoneornil(L, index)) return true;
    auto* box = ToBox<ObjectBox>(L, index, kObjectTag);
    if (!box) return false;
    return !box->object || !type || box->type->IsA(*type);
}

void* CheckRecord(lua_State* L, int index, const TypeInfo& type) {
    auto* box = ToBox<RecordBox>(L, index, kRecordTag);
    // Records match by exact type, with no IsA as for objects, and nil is refused. The pointer
    // returned leads into the userdata itself: writing through it changes the script's value, and
    // it is valid only while the userdata is alive.
    if (!box || box->type != &type) ThrowArgument(L, index, type.Name());
    return box->Data();
}

bool TestRecord(lua_State* L, int index, const TypeInfo& type) {
    auto* box = ToBox<RecordBox>(L, index, kRecordTag);
    return box && box->type == &type;
}

Value CheckValue(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return Value();
        case LUA_TBOOLEAN:
            return Value(lua_toboolean(L, index) != 0);
        case LUA_TNUMBER: {
            double number = lua_tonumber(L, index);
            // Lua numbers carry no integer type, so the value decides: 3.0 becomes the integer 3,
            // while 3.5 and 2^60 stay doubles.
            if (IsIntegral(number) && std::fabs(number) <= kExactLimit)
                return Value(static_cast<int64_t>(number));
            return Value(number);
        }
        case LUA_TSTRING:
            return Value(std::string(CheckString(L, index)));
        case LUA_TUSERDATA: {
            if (auto* box = ToBox<ObjectBox>(L, index, kObjectTag)) return Value(box->object);
            if (auto* box = ToBox<RecordBox>(L, index, kRecordTag)) {
                // Copies the record, so later changes by the script do not reach the Value.
                return Value(Ref<Object>(Make<ErasedBox>(*box->type, box->Data())));
            }
            if (auto* box = ToBox<Int64Box>(L, index, kInt64Tag)) return Value(box->value);
            break;
        }
        default:
            break;
    }
    // Tables, functions and userdata not handled above are kept by reference, and PushValue can
    // hand them back unchanged.
    return Value(Ref<Object>(Make<LuaValueObject>(LuaRef::FromStack(L, index))));
}

const TypeInfo* CheckType(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return nullptr;
    if (auto* box = ToBox<TypeBox>(L, index, kTypeTag)) return box->type;
    if (const TypeInfo* type = ClassTableType(L, index)) return type;
    ThrowArgument(L, index, "type");
}

// The same function keeps its number for as long as it lives. Numbers start at 1 and are not
// reused, so a new function at a collected one's address still gets its own, which a bare pointer
// could not promise.
uint64_t FunctionId(lua_State* L, int index) {
    static uint64_t next = 0;
    // Made absolute first, because the pushes below would shift a negative index.
    index = index > 0 ? index : lua_gettop(L) + index + 1;
    lua_pushlightuserdata(L, const_cast<char*>(&kFunctionIds));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, index);
    lua_rawget(L, -2);
    uint64_t id = 0;
    if (lua_type(L, -1) == LUA_TNUMBER) {
        id = static_cast<uint64_t>(lua_tonumber(L, -1));
        lua_pop(L, 2);
        return id;
    }
    lua_pop(L, 1);
    id = ++next;
    lua_pushvalue(L, index);
    lua_pushnumber(L, static_cast<double>(id));
    // Takes the key and the number off the stack; the pop after it removes the id table, leaving
    // the stack as it was found.
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return id;
}

std::string ReadableName(const std::type_info& type) {
    // Text, numbers and truth values read as the scripts know them.
    if (type == typeid(std::string) || type == typeid(std::string_view)) return "string";
    if (type == typeid(bool)) return "boolean";
    for (const std::type_info* number : {&typeid(int), &typeid(unsigned), &typeid(int64_t), &typeid(uint64_t),
                                         &typeid(int16_t), &typeid(uint16_t), &typeid(int8_t), &typeid(uint8_t),
                                         &typeid(float), &typeid(double)}) {
        if (type == *number) return "number";
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespace qualifiers: "mavo::List<int>" reads as "List<int>".
    std::string shown;
    size_t word = 0;  // where the identifier being copied began
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            // Cuts only back to where the current identifier began, so template arguments are
            // shortened one by one: "mavo::List<mavo::Item>" becomes "List<Item>". In "a::b::C"
            // the start stays at 0, so "a" and then "b" are dropped.
            shown.erase(word);
            ++i;
            continue;
        }
        shown.push_back(name[i]);
        if (!std::isalnum(static_cast<unsigned char>(name[i])) && name[i] != '_') word = shown.size();
    }
    return shown;
}

void ThrowUnboundType(const std::type_info& type) {
    throw ArgumentError("value type is not bound: " + ReadableName(type));
}

int Traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) {
        // An error may be any Lua value, so one that is not text is first asked for its
        // __tostring, and failing that its type name stands in. The resulting string stays on the
        // stack, which keeps `message` valid for the traceback.
        if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) {
            message = lua_tostring(L, -1);
        } else {
            message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    // Level 1 starts the trace at the function that raised the error, leaving out this handler.
    luaL_traceback(L, L, message, 1);
    return 1;
}

void PushError(lua_State* L, std::string_view message) {
    lua_pushlstring(L, message.data(), message.size());
}

}  // namespace mavo::lua

namespace mavo {
// Accepts the same forms as CheckType: nil, a type box or a class table.
bool LuaType<const TypeInfo*>::Test(lua_State* L, int index) {
    return lua::IsNil(L, index) || lua::ToBox<lua::TypeBox>(L, index, lua::kTypeTag) ||
           lua::ClassTableType(L, index);
}
}  // namespace mavo
