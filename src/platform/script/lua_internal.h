#pragma once
// What the folder's .cpp files share: the Lua headers and the layouts of our userdata.
// Included only by this folder's .cpp files.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/script/lua_state.h"

namespace mavo::lua {

// Every userdata of ours begins with a tag, checked together with its size, so that a
// userdata of another library is never read as one of ours.
constexpr uint64_t kObjectTag = 0x6d61766f2e6f626aULL;
constexpr uint64_t kRecordTag = 0x6d61766f2e726563ULL;
constexpr uint64_t kInt64Tag = 0x6d61766f2e693634ULL;
constexpr uint64_t kTypeTag = 0x6d61766f2e747970ULL;
constexpr uint64_t kWaitTag = 0x6d61766f2e776169ULL;
constexpr uint64_t kProxyTag = 0x6d61766f2e636221ULL;

struct ObjectBox {
    uint64_t tag;
    Object* object;        // null once the pool entry was removed
    const TypeInfo* type;  // the object's type, read once when it was pushed
    int slot;              // -1 once released
};

struct RecordBox {
    uint64_t tag;
    const TypeInfo* type;
    // The value follows, 8-byte aligned.
    void* Data() { return reinterpret_cast<unsigned char*>(this) + sizeof(RecordBox); }
};

struct Int64Box {
    uint64_t tag;
    int64_t value;
};

struct TypeBox {
    uint64_t tag;
    const TypeInfo* type;
};

struct WaitBox {
    enum Kind : int { Frames, Seconds, RealSeconds, EndOfFrame };
    uint64_t tag;
    int kind;
    double amount;
};

struct ProxyBox {
    uint64_t tag;
    Ref<Object> owner;
    void* field;
    const CallbackOps* ops;
    Ref<Object> holder;     // the copy taken when the proxy was read from a field, if any
    void* held = nullptr;

    /// What calling or handing on the proxy uses.
    void* Value() const { return held ? held : field; }
};

template <class B>
B* ToBox(lua_State* L, int index, uint64_t tag) {
    // Null for anything but userdata; a light userdata has no length, so it fails the size
    // check before its pointer is read.
    auto* box = static_cast<B*>(lua_touserdata(L, index));
    if (!box || lua_objlen(L, index) < sizeof(B)) return nullptr;
    return box->tag == tag ? box : nullptr;
}

/// Methods count their arguments after the object, as the script wrote them. Set by each
/// call before its arguments are checked (nested calls run only after that).
void SetArgumentShift(int shift);

// Registry keys: the addresses of these.
extern const char kFunctionIds;  // function -> identity number, weak keys
extern const char kInt64Metatable;
extern const char kTypeMetatable;

/// A number as a 64-bit integer: truncated, saturated, NaN as 0.
int64_t NumberToInt64(double value);

/// The traceback handler for protected calls.
int Traceback(lua_State* L);
/// Pushes `message` as the error of the current call and returns; the caller raises it.
void PushError(lua_State* L, std::string_view message);

void OpenInt64(lua_State* L);
int OpenStructModule(lua_State* L);
void OpenRoutines(lua_State* L);
void OpenProfilerModule(lua_State* L);
void OpenCallbackProxy(lua_State* L);
void BindAllTypes(LuaState& state);
void* CheckSelf(lua_State* L, const MemberInfo& member);
void BuildMetatable(lua_State* L, const TypeInfo& type);
const TypeInfo* ClassTableType(lua_State* L, int index);

}  // namespace mavo::lua
