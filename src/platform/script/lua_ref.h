#pragma once
// References from the host into the Lua state: functions and tables that the host keeps.
//
// A reference may outlive its state. Once the state is closed it is dead: calling it does
// nothing (or throws `LuaError` for the callers that ask), reading it gives nil. Dropping
// the last copy of a reference does not touch Lua; the release is queued and done by the
// state's `Collect` step on the main thread.
//
// Calls are protected: an error inside the script is logged with its Lua traceback, or
// rethrown as `LuaError` by the `...OrThrow` forms. Main thread only, like the state.

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/script/lua_convert.h"

namespace mavo {

/// A Lua error seen by the host: the message with the Lua traceback.
class LuaError : public std::runtime_error {
public:
    explicit LuaError(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
struct LuaStateCore;
/// One registry slot; shared by the copies of a reference.
struct LuaRefCell {
    std::shared_ptr<LuaStateCore> core;
    int ref = 0;
    LuaRefCell(std::shared_ptr<LuaStateCore> core, int ref) : core(std::move(core)), ref(ref) {}
    LuaRefCell(const LuaRefCell&) = delete;
    LuaRefCell& operator=(const LuaRefCell&) = delete;
    ~LuaRefCell();
};
}  // namespace detail

/// A counted reference to any Lua value.
class LuaRef {
public:
    LuaRef() = default;
    LuaRef(std::nullptr_t) {}

    /// A reference to the value at `index`; nil gives a null reference.
    static LuaRef FromStack(lua_State* L, int index);

    bool IsNull() const { return !cell_; }
    /// Whether the reference points into a state that is still open.
    bool IsAlive() const;
    explicit operator bool() const { return !IsNull(); }
    /// Drops this copy; the slot is released once every copy is gone.
    void Dispose() { cell_.reset(); }
    /// Pushes the value, or nil when null or dead. Returns whether the value was pushed.
    bool Push(lua_State* L) const;
    /// The state's main thread, or null when null or dead.
    lua_State* State() const;

    friend bool operator==(const LuaRef& a, const LuaRef& b);

protected:
    std::shared_ptr<detail::LuaRefCell> cell_;
};

class LuaFunctionRef;

namespace lua {
/// Prepares a protected call: pushes the traceback handler and the function. Returns the
/// thread to push arguments on, or null when the reference is null or dead.
lua_State* BeginCall(const LuaRef& function, int& base);
/// Prepares `table:name(...)`: the handler, the function and the table. Null when the
/// table is dead or has no function of that name.
lua_State* BeginMethodCall(const LuaRef& table, std::string_view name, int& base);
/// Runs the prepared call. On error the stack is restored and the error logged, or thrown
/// as `LuaError` when `rethrow` is set; returns false then.
bool FinishCall(lua_State* L, int base, int argCount, int resultCount, bool rethrow);
[[noreturn]] void ThrowDeadReference();

/// Restores the stack when a conversion throws half way.
class StackGuard {
public:
    StackGuard(lua_State* L, int top) : L_(L), top_(top) {}
    ~StackGuard() { SetTop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* L_;
    int top_;
};

template <class R>
R ReadResult(lua_State* L) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        using D = std::remove_cvref_t<R>;
        if (!LuaType<D>::Test(L, -1)) return D{};
        return LuaType<D>::Check(L, -1);
    }
}

template <class R, class... A>
R ProtectedCall(lua_State* L, int base, bool rethrow, const A&... args) {
    StackGuard guard(L, base - 1);
    (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
    if (!FinishCall(L, base, static_cast<int>(sizeof...(A)), std::is_void_v<R> ? 0 : 1, rethrow)) {
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            return std::remove_cvref_t<R>{};
        }
    }
    return ReadResult<R>(L);
}
}  // namespace lua

class LuaFunctionRef : public LuaRef {
public:
    LuaFunctionRef() = default;
    LuaFunctionRef(std::nullptr_t) {}
    /// The function at `index`; nil gives null, anything else throws `ArgumentError`.
    static LuaFunctionRef FromStack(lua_State* L, int index);

    /// Calls with `args`; errors are logged. Returns whether the call ran and succeeded.
    template <class... A>
    bool Call(const A&... args) const {
        int base = 0;
        lua_State* L = lua::BeginCall(*this, base);
        if (!L) return false;
        lua::StackGuard guard(L, base - 1);
        (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
        return lua::FinishCall(L, base, static_cast<int>(sizeof...(A)), 0, false);
    }
    /// Calls and converts the first result to `R` (`R{}` on error or a result of another kind).
    template <class R, class... A>
    R Invoke(const A&... args) const {
        int base = 0;
        lua_State* L = lua::BeginCall(*this, base);
        if (!L) return Default<R>();
        return lua::ProtectedCall<R>(L, base, false, args...);
    }
    /// As `Invoke`, but a script error, or a dead reference, throws `LuaError`.
    template <class R, class... A>
    R InvokeOrThrow(const A&... args) const {
        int base = 0;
        lua_State* L = lua::BeginCall(*this, base);
        if (!L) lua::ThrowDeadReference();
        return lua::ProtectedCall<R>(L, base, true, args...);
    }
    /// Calls with dynamic arguments and returns every result.
    std::vector<Value> CallValues(std::span<const Value> args, bool rethrow = false) const;

private:
    template <class R>
    static R Default() {
        if constexpr (!std::is_void_v<R>) return std::remove_cvref_t<R>{};
    }
};

class LuaTableRef : public LuaRef {
public:
    LuaTableRef() = default;
    LuaTableRef(std::nullptr_t) {}
    /// The table at `index`; nil gives null, anything else throws `ArgumentError`.
    static LuaTableRef FromStack(lua_State* L, int index);

    /// The field `key` converted to `T`; `T{}` when dead, absent or of another kind.
    template <class T>
    T Get(std::string_view key) const {
        lua_State* L = PushField(key);
        if (!L) return T{};
        lua::StackGuard guard(L, lua::Top(L) - 1);
        if (!LuaType<T>::Test(L, -1)) return T{};
        return LuaType<T>::Check(L, -1);
    }
    template <class T>
    void Set(std::string_view key, const T& value) const {
        lua_State* L = State();
        if (!L || !Push(L)) return;
        lua::StackGuard guard(L, lua::Top(L) - 1);
        LuaType<T>::Push(L, value);
        SetFieldFromStack(L, key);
    }
    /// The element `index` of the array part, converted to `T`; `T{}` when absent.
    template <class T>
    T GetAt(int index) const {
        lua_State* L = PushIndex(index);
        if (!L) return T{};
        lua::StackGuard guard(L, lua::Top(L) - 1);
        if (!LuaType<T>::Test(L, -1)) return T{};
        return LuaType<T>::Check(L, -1);
    }
    template <class T>
    void SetAt(int index, const T& value) const {
        lua_State* L = State();
        if (!L || !Push(L)) return;
        lua::StackGuard guard(L, lua::Top(L) - 1);
        LuaType<T>::Push(L, value);
        SetIndexFromStack(L, index);
    }
    LuaFunctionRef GetFunction(std::string_view key) const;
    /// The function `key` as a method call finds it: through the table's metatable too
    /// (a class instance's inherited functions); null when it is not a function.
    LuaFunctionRef GetMethod(std::string_view key) const;
    /// The length of the array part (the `#` operator).
    int Length() const;

    /// Calls `table:name(args...)` when the table has such a function; errors are logged.
    /// Returns false when it has none or the call failed.
    template <class... A>
    bool CallMethod(std::string_view name, const A&... args) const {
        int base = 0;
        lua_State* L = lua::BeginMethodCall(*this, name, base);
        if (!L) return false;
        lua::StackGuard guard(L, base - 1);
        (LuaType<std::remove_cvref_t<A>>::Push(L, args), ...);
        return lua::FinishCall(L, base, static_cast<int>(sizeof...(A)) + 1, 0, false);
    }

private:
    lua_State* PushField(std::string_view key) const;
    lua_State* PushIndex(int index) const;
    // Sets [table at -2][key] = value at -1.
    static void SetFieldFromStack(lua_State* L, std::string_view key);
    static void SetIndexFromStack(lua_State* L, int index);
};

/// A Lua table or function carried inside a `Value` (notification bodies, list items).
class LuaValueObject final : public Object {
public:
    explicit LuaValueObject(LuaRef ref) : ref(std::move(ref)) {}
    std::string Describe() const override { return "LuaValue"; }
    LuaRef ref;
};

template <>
struct LuaType<LuaRef> {
    static void Push(lua_State* L, const LuaRef& ref) { ref.Push(L); }
    static LuaRef Check(lua_State* L, int index) { return LuaRef::FromStack(L, index); }
    static bool Test(lua_State*, int) { return true; }
};

template <>
struct LuaType<LuaFunctionRef> {
    static void Push(lua_State* L, const LuaFunctionRef& ref) { ref.Push(L); }
    static LuaFunctionRef Check(lua_State* L, int index) { return LuaFunctionRef::FromStack(L, index); }
    static bool Test(lua_State* L, int index) { return lua::IsFunction(L, index) || lua::IsNil(L, index); }
};

template <>
struct LuaType<LuaTableRef> {
    static void Push(lua_State* L, const LuaTableRef& ref) { ref.Push(L); }
    static LuaTableRef Check(lua_State* L, int index) { return LuaTableRef::FromStack(L, index); }
    static bool Test(lua_State* L, int index) { return lua::IsTable(L, index) || lua::IsNil(L, index); }
};

// ---- Callbacks ---------------------------------------------------------------------------

/// The identity target shared by every entry that wraps a Lua function.
inline const char kLuaFunctionTarget = 0;
inline CallbackIdentity LuaFunctionIdentity(uint64_t id) {
    return CallbackIdentity{&kLuaFunctionTarget, {id, 0}};
}

/// What the Lua side can do with one callback type, through a proxy to a live field.
/// A proxy read from a field also holds the callback as it was at the read: calling it or
/// handing it on (assigning it, passing it) uses that copy, as a value read from a field
/// should, so `local before = obj.cb; obj.cb = function(...) ... before(...) end` chains
/// instead of calling itself. `Add`, `Remove`, `Clear` and `Count` act on the field.
struct CallbackOps {
    void (*add)(lua_State* L, void* field, int index);
    void (*remove)(lua_State* L, void* field, int index);
    int (*invoke)(lua_State* L, void* field, int first);
    int (*count)(const void* field);
    void (*clear)(void* field);
};

namespace lua {
/// Pushes a proxy to a callback inside `owner` (kept alive by the proxy). `held`, when
/// given, is the copy inside `holder` that calls and hand-overs use; else they use the field.
void PushCallbackProxy(lua_State* L, Object* owner, void* field, const CallbackOps* ops,
                       Object* holder = nullptr, void* held = nullptr);
/// The callback a proxy of the same kind at `index` stands for (its copy when it holds one),
/// or null.
void* TestCallbackProxy(lua_State* L, int index, const CallbackOps* ops);
}  // namespace lua

/// A callback copy that travels to Lua on its own (a host method returned it).
template <class Signature>
class CallbackBox final : public Object {
public:
    explicit CallbackBox(Callback<Signature> callback) : callback(std::move(callback)) {}
    Callback<Signature> callback;
};

template <class R, class... A>
struct LuaType<Callback<R(A...)>> {
    using CB = Callback<R(A...)>;

    static void Push(lua_State* L, const CB& callback) {
        auto box = Make<CallbackBox<R(A...)>>(callback);
        lua::PushCallbackProxy(L, box.Get(), &box->callback, &Ops());
    }
    /// A proxy to a callback field of `owner`, holding what the field holds now.
    static void PushField(lua_State* L, Object* owner, CB& field) {
        auto held = Make<CallbackBox<R(A...)>>(field);
        lua::PushCallbackProxy(L, owner, &field, &Ops(), held.Get(), &held->callback);
    }
    /// A function becomes one entry whose identity is the function's; a proxy gives a copy
    /// of its callback; nil gives an empty callback.
    static CB Check(lua_State* L, int index) {
        if (lua::IsNil(L, index)) return CB();
        if (void* field = lua::TestCallbackProxy(L, index, &Ops())) return *static_cast<CB*>(field);
        LuaFunctionRef function = LuaFunctionRef::FromStack(L, index);
        CB callback;
        callback.Add(LuaFunctionIdentity(lua::FunctionId(L, index)),
                     [function](A... args) -> R { return function.Invoke<R>(args...); });
        return callback;
    }
    static bool Test(lua_State* L, int index) {
        return lua::IsNil(L, index) || lua::IsFunction(L, index) || lua::TestCallbackProxy(L, index, &Ops());
    }

    static const CallbackOps& Ops() {
        static const CallbackOps ops{&AddTo, &RemoveFrom, &InvokeOn, &CountOf, &ClearOf};
        return ops;
    }

private:
    static void AddTo(lua_State* L, void* field, int index) {
        auto& target = *static_cast<CB*>(field);
        CB more = Check(L, index);
        for (const auto& entry : more.Entries()) {
            if (entry.IsLive()) target.Add(entry.identity, entry.call);
        }
    }
    static void RemoveFrom(lua_State* L, void* field, int index) {
        auto& target = *static_cast<CB*>(field);
        if (lua::IsFunction(L, index)) {
            target.Remove(LuaFunctionIdentity(lua::FunctionId(L, index)));
            return;
        }
        CB other = Check(L, index);
        for (const auto& entry : other.Entries()) target.Remove(entry.identity);
    }
    static int InvokeOn(lua_State* L, void* field, int first) {
        CB callback = *static_cast<CB*>(field);
        return InvokeWith(L, callback, first, std::index_sequence_for<A...>{});
    }
    template <size_t... I>
    static int InvokeWith(lua_State* L, const CB& callback, int first, std::index_sequence<I...>) {
        std::tuple<std::remove_cvref_t<A>...> args{
            LuaType<std::remove_cvref_t<A>>::Check(L, first + static_cast<int>(I))...};
        if constexpr (std::is_void_v<R>) {
            callback(std::get<I>(args)...);
            return 0;
        } else {
            LuaType<std::remove_cvref_t<R>>::Push(L, callback(std::get<I>(args)...));
            return 1;
        }
    }
    static int CountOf(const void* field) { return static_cast<int>(static_cast<const CB*>(field)->Count()); }
    static void ClearOf(void* field) { static_cast<CB*>(field)->Clear(); }
};

}  // namespace mavo
