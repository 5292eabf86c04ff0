#pragma once
// Conversions between C++ values and the Lua stack: `LuaType<T>::Push`, `Check` and `Test`.
//
// No Lua header leaks out of this folder: the templates here call small primitives that
// are implemented in the folder's .cpp files. `Check` never raises a Lua error; it throws
// `ArgumentError` (or `NullReferenceError`), which the call thunk turns into a Lua error
// once every C++ object of the call is gone.
//
// Numbers: integers up to 2^53 travel as Lua numbers; wider 64-bit values become an
// `Int64` userdata. An unsigned 32-bit id above 2^31 is pushed as a positive number, and
// a negative number (what the bit library returns for such ids) reads back as the same id.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/object.h"
#include "platform/runtime/type_info.h"
#include "platform/runtime/value.h"

struct lua_State;

namespace mavo {

/// The registered table of a C++ type, set by the builder when the type is declared, so
/// that conversions read it without a look-up.
template <class T>
struct TypeSlot {
    static inline TypeInfo* info = nullptr;
};

namespace lua {

int Top(lua_State* L);
void SetTop(lua_State* L, int top);
void Pop(lua_State* L, int count);

void PushNil(lua_State* L);
void PushBool(lua_State* L, bool value);
void PushNumber(lua_State* L, double value);
void PushInt64(lua_State* L, int64_t value);
void PushUInt64(lua_State* L, uint64_t value);
void PushString(lua_State* L, std::string_view text);
/// Pushes the one userdata of a host object (nil for null).
void PushObject(lua_State* L, const Object* object);
/// Pushes a userdata that holds `object` until Lua collects it (a temporary the host needs
/// for as long as a value stays on the stack).
void PushKeepAlive(lua_State* L, Ref<Object> object);
/// Pushes a copy of a value record of a registered value type.
void PushRecord(lua_State* L, const TypeInfo& type, const void* value);
void PushValue(lua_State* L, const Value& value);
void PushType(lua_State* L, const TypeInfo* type);

bool IsNil(lua_State* L, int index);  // nil or absent
bool IsBool(lua_State* L, int index);
bool IsNumber(lua_State* L, int index);  // a number or an Int64
bool IsString(lua_State* L, int index);
bool IsFunction(lua_State* L, int index);
bool IsTable(lua_State* L, int index);
/// The Lua type name of a stack slot, with bound classes shown by name ("Badge").
std::string Describe(lua_State* L, int index);

/// The argument's number as the script counts it (methods count after the object).
int ArgumentNumber(int index);
/// Throws `ArgumentError` "bad argument #n (expected X, got Y)".
[[noreturn]] void ThrowArgument(lua_State* L, int index, std::string_view expected);

bool CheckBool(lua_State* L, int index);
double CheckNumber(lua_State* L, int index);
int64_t CheckInt64(lua_State* L, int index);
uint64_t CheckUInt64(lua_State* L, int index);
std::string_view CheckString(lua_State* L, int index);
/// The object at `index`, which must be nil or an object whose type is `type` or derives
/// from it (any object when `type` is null). Nil and a removed pool entry give null; a
/// destroyed object is returned as it is, so that handles read it as null.
Object* CheckObject(lua_State* L, int index, const TypeInfo* type);
bool TestObject(lua_State* L, int index, const TypeInfo* type);
void* CheckRecord(lua_State* L, int index, const TypeInfo& type);
bool TestRecord(lua_State* L, int index, const TypeInfo& type);
Value CheckValue(lua_State* L, int index);
const TypeInfo* CheckType(lua_State* L, int index);

/// Array tables, for lists copied in and out.
void NewArray(lua_State* L, int count);
/// Pops the top of the stack into `table`[position].
void SetArrayItem(lua_State* L, int table, int position);
/// Pushes `table`[position].
void PushArrayItem(lua_State* L, int table, int position);
/// The length of the table at `index` (the `#` operator without metamethods).
int ArrayLength(lua_State* L, int index);
/// Removes the value at `index`, moving the ones above it down.
void RemoveAt(lua_State* L, int index);
int AbsoluteIndex(lua_State* L, int index);

/// The identity number of the Lua function at `index`: the same function always gives
/// the same number, so two callbacks wrapping it are one entry.
uint64_t FunctionId(lua_State* L, int index);

[[noreturn]] void ThrowUnboundType(const std::type_info& type);
/// The C++ name of a type without its namespaces ("List<int>"), for messages.
std::string ReadableName(const std::type_info& type);

template <class T>
const TypeInfo& RecordType() {
    if (!TypeSlot<T>::info) ThrowUnboundType(typeid(T));
    return *TypeSlot<T>::info;
}

template <class T>
T SaturatingCast(double value) {
    if (value != value) return T{};
    if (value <= static_cast<double>(std::numeric_limits<T>::lowest()))
        return std::numeric_limits<T>::lowest();
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace lua

/// A value record: any registered value type, copied in and out.
template <class T, class Enable = void>
struct LuaType {
    static void Push(lua_State* L, const T& value) { lua::PushRecord(L, lua::RecordType<T>(), &value); }
    static T Check(lua_State* L, int index) {
        return *static_cast<const T*>(lua::CheckRecord(L, index, lua::RecordType<T>()));
    }
    static bool Test(lua_State* L, int index) {
        return TypeSlot<T>::info && lua::TestRecord(L, index, *TypeSlot<T>::info);
    }
};

template <>
struct LuaType<bool> {
    static void Push(lua_State* L, bool value) { lua::PushBool(L, value); }
    static bool Check(lua_State* L, int index) { return lua::CheckBool(L, index); }
    static bool Test(lua_State* L, int index) { return lua::IsBool(L, index); }
};

template <class T>
struct LuaType<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Push(lua_State* L, T value) {
        if constexpr (sizeof(T) < 8) {
            lua::PushNumber(L, static_cast<double>(value));
        } else if constexpr (std::is_signed_v<T>) {
            lua::PushInt64(L, static_cast<int64_t>(value));
        } else {
            lua::PushUInt64(L, static_cast<uint64_t>(value));
        }
    }
    static T Check(lua_State* L, int index) {
        if constexpr (std::is_same_v<T, uint32_t>) {
            // Ids above 2^31 come back negative from the bit library; they mean the same id.
            int64_t v = lua::CheckInt64(L, index);
            if (v < INT32_MIN) return 0;
            if (v > static_cast<int64_t>(UINT32_MAX)) return UINT32_MAX;
            return static_cast<uint32_t>(v);
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            return lua::CheckUInt64(L, index);
        } else {
            int64_t v = lua::CheckInt64(L, index);
            if (v < static_cast<int64_t>(std::numeric_limits<T>::lowest()))
                return std::numeric_limits<T>::lowest();
            if (v > static_cast<int64_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
            return static_cast<T>(v);
        }
    }
    static bool Test(lua_State* L, int index) { return lua::IsNumber(L, index); }
};

template <class T>
struct LuaType<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Push(lua_State* L, T value) { lua::PushNumber(L, static_cast<double>(value)); }
    static T Check(lua_State* L, int index) { return static_cast<T>(lua::CheckNumber(L, index)); }
    static bool Test(lua_State* L, int index) { return lua::IsNumber(L, index); }
};

/// Enumerations travel as their numbers.
template <class T>
struct LuaType<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Push(lua_State* L, T value) { LuaType<U>::Push(L, static_cast<U>(value)); }
    static T Check(lua_State* L, int index) { return static_cast<T>(LuaType<U>::Check(L, index)); }
    static bool Test(lua_State* L, int index) { return lua::IsNumber(L, index); }
};

template <>
struct LuaType<std::string> {
    static void Push(lua_State* L, const std::string& value) { lua::PushString(L, value); }
    static std::string Check(lua_State* L, int index) {
        if (lua::IsNil(L, index)) return {};
        return std::string(lua::CheckString(L, index));
    }
    static bool Test(lua_State* L, int index) { return lua::IsString(L, index) || lua::IsNil(L, index); }
};

/// Valid while the argument stays on the stack, which it does for the whole call.
template <>
struct LuaType<std::string_view> {
    static void Push(lua_State* L, std::string_view value) { lua::PushString(L, value); }
    static std::string_view Check(lua_State* L, int index) {
        if (lua::IsNil(L, index)) return {};
        return lua::CheckString(L, index);
    }
    static bool Test(lua_State* L, int index) { return lua::IsString(L, index) || lua::IsNil(L, index); }
};

template <>
struct LuaType<const char*> {
    static void Push(lua_State* L, const char* value) {
        if (value) {
            lua::PushString(L, value);
        } else {
            lua::PushNil(L);
        }
    }
};

/// Byte strings: a Lua string of any bytes, NULs included.
template <>
struct LuaType<Bytes> {
    static void Push(lua_State* L, const Bytes& value) {
        lua::PushString(L, std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
    }
    static Bytes Check(lua_State* L, int index) {
        if (lua::IsNil(L, index)) return {};
        auto text = lua::CheckString(L, index);
        return Bytes(text.begin(), text.end());
    }
    static bool Test(lua_State* L, int index) { return lua::IsString(L, index) || lua::IsNil(L, index); }
};

/// A value that may be absent: nil in Lua. Null text is nil there, not "", which a script's
/// `if name then` would take for a value.
template <class T>
struct LuaType<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& value) {
        if (value) {
            LuaType<T>::Push(L, *value);
        } else {
            lua::PushNil(L);
        }
    }
    static std::optional<T> Check(lua_State* L, int index) {
        if (lua::IsNil(L, index)) return std::nullopt;
        return LuaType<T>::Check(L, index);
    }
    static bool Test(lua_State* L, int index) { return lua::IsNil(L, index) || LuaType<T>::Test(L, index); }
};

template <>
struct LuaType<Value> {
    static void Push(lua_State* L, const Value& value) { lua::PushValue(L, value); }
    static Value Check(lua_State* L, int index) { return lua::CheckValue(L, index); }
    static bool Test(lua_State*, int) { return true; }
};

template <>
struct LuaType<const TypeInfo*> {
    static void Push(lua_State* L, const TypeInfo* type) { lua::PushType(L, type); }
    static const TypeInfo* Check(lua_State* L, int index) { return lua::CheckType(L, index); }
    static bool Test(lua_State* L, int index);
};

/// A list copied in and out: an array table whose items 1..n convert as `T` does (value
/// records, numbers, text, objects). A byte string is `Bytes`, above.
template <class T, class A>
struct LuaType<std::vector<T, A>> {
    static void Push(lua_State* L, const std::vector<T, A>& items) {
        lua::NewArray(L, static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            LuaType<T>::Push(L, items[i]);
            lua::SetArrayItem(L, -2, static_cast<int>(i) + 1);
        }
    }
    static std::vector<T, A> Check(lua_State* L, int index) {
        index = lua::AbsoluteIndex(L, index);
        if (!lua::IsTable(L, index)) lua::ThrowArgument(L, index, "list of " + ItemName());
        const int count = lua::ArrayLength(L, index);
        std::vector<T, A> items;
        items.reserve(static_cast<size_t>(count));
        for (int i = 1; i <= count; ++i) {
            const int item = lua::Top(L) + 1;
            lua::PushArrayItem(L, index, i);
            if (!LuaType<T>::Test(L, item)) {
                std::string got = lua::Describe(L, item);
                lua::Pop(L, 1);
                throw ArgumentError("bad argument #" + std::to_string(lua::ArgumentNumber(index)) + " (list of " +
                                    ItemName() + " expected, got " + got + " at item " + std::to_string(i) + ")");
            }
            items.push_back(LuaType<T>::Check(L, item));
            // Whatever the item's conversion left above it keeps its temporaries alive.
            lua::RemoveAt(L, item);
        }
        return items;
    }
    static bool Test(lua_State* L, int index) { return lua::IsTable(L, index); }

private:
    static std::string ItemName() {
        if (const TypeInfo* type = TypeSlot<std::remove_cv_t<std::remove_pointer_t<T>>>::info) return type->Name();
        return lua::ReadableName(typeid(T));
    }
};

namespace lua {
/// Checks an object argument against `T`'s table; a class that is not registered is
/// checked by `dynamic_cast`.
template <class T>
T* CheckObjectAs(lua_State* L, int index) {
    Object* object = CheckObject(L, index, TypeSlot<std::remove_const_t<T>>::info);
    if constexpr (!std::is_same_v<std::remove_const_t<T>, Object>) {
        if (!TypeSlot<std::remove_const_t<T>>::info && object) {
            auto* typed = dynamic_cast<T*>(object);
            if (!typed) ThrowArgument(L, index, ReadableName(typeid(T)));
            return typed;
        }
    }
    return static_cast<T*>(object);
}
template <class T>
bool TestObjectAs(lua_State* L, int index) {
    if (!TypeSlot<std::remove_const_t<T>>::info) return TestObject(L, index, nullptr);
    return TestObject(L, index, TypeSlot<std::remove_const_t<T>>::info);
}
}  // namespace lua

namespace lua {
template <class T>
struct IsHostList : std::false_type {};
template <class E>
struct IsHostList<List<E>> : std::true_type {};
template <>
struct IsHostList<ListBase> : std::true_type {};

/// An array table made into a new list for the length of one call: the list's userdata
/// stays on the stack above the arguments, which keeps it alive until the call returns.
template <class L_>
L_* TableAsList(lua_State* L, int index) {
    Ref<ListBase> list;
    if constexpr (std::is_same_v<L_, ListBase>) {
        list = Make<ValueList>(LuaType<std::vector<Value>>::Check(L, index));
    } else {
        list = Make<L_>(LuaType<std::vector<typename decltype(L_::items)::value_type>>::Check(L, index));
    }
    L_* raw = static_cast<L_*>(list.Get());
    PushKeepAlive(L, std::move(list));
    return raw;
}
}  // namespace lua

template <class T>
struct LuaType<T*, std::enable_if_t<std::is_base_of_v<Object, std::remove_const_t<T>>>> {
    using D = std::remove_const_t<T>;
    static void Push(lua_State* L, const T* object) { lua::PushObject(L, object); }
    static T* Check(lua_State* L, int index) {
        if constexpr (lua::IsHostList<D>::value) {
            if (lua::IsTable(L, index)) return lua::TableAsList<D>(L, lua::AbsoluteIndex(L, index));
        }
        return lua::CheckObjectAs<T>(L, index);
    }
    static bool Test(lua_State* L, int index) {
        if constexpr (lua::IsHostList<D>::value) {
            if (lua::IsTable(L, index)) return true;
        }
        return lua::TestObjectAs<T>(L, index);
    }
};

template <class T>
struct LuaType<Ref<T>> {
    static void Push(lua_State* L, const Ref<T>& object) { lua::PushObject(L, object.Get()); }
    static Ref<T> Check(lua_State* L, int index) { return Ref<T>(lua::CheckObjectAs<T>(L, index)); }
    static bool Test(lua_State* L, int index) { return lua::TestObjectAs<T>(L, index); }
};

/// A list argument or field also takes an array table, copied into a new list, so that the
/// scripts can hand over `{"a", "b"}` where the host keeps a list.
template <class E>
struct LuaType<Ref<List<E>>> {
    static void Push(lua_State* L, const Ref<List<E>>& list) { lua::PushObject(L, list.Get()); }
    static Ref<List<E>> Check(lua_State* L, int index) {
        if (lua::IsTable(L, index)) return Make<List<E>>(LuaType<std::vector<E>>::Check(L, index));
        return Ref<List<E>>(lua::CheckObjectAs<List<E>>(L, index));
    }
    static bool Test(lua_State* L, int index) { return lua::IsTable(L, index) || lua::TestObjectAs<List<E>>(L, index); }
};

/// A list of any items: an array table becomes a new list of its values.
template <>
struct LuaType<Ref<ListBase>> {
    static void Push(lua_State* L, const Ref<ListBase>& list) { lua::PushObject(L, list.Get()); }
    static Ref<ListBase> Check(lua_State* L, int index) {
        if (lua::IsTable(L, index)) return Make<ValueList>(LuaType<std::vector<Value>>::Check(L, index));
        return Ref<ListBase>(lua::CheckObjectAs<ListBase>(L, index));
    }
    static bool Test(lua_State* L, int index) { return lua::IsTable(L, index) || lua::TestObjectAs<ListBase>(L, index); }
};

/// A handle pushes its object even when destroyed, so that scripts see it with `IsNull`.
template <class T>
struct LuaType<Handle<T>> {
    static void Push(lua_State* L, const Handle<T>& object) { lua::PushObject(L, object.GetEvenDestroyed()); }
    static Handle<T> Check(lua_State* L, int index) { return Handle<T>(lua::CheckObjectAs<T>(L, index)); }
    static bool Test(lua_State* L, int index) { return lua::TestObjectAs<T>(L, index); }
};

}  // namespace mavo
