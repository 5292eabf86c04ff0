#pragma once
// `LuaState`: the one Lua state of the process, with the binding of the registered types.
//
// Scripts come from a single file source that the host installs: `require` and `DoFile`
// read only through it. Errors in chunks run by the host are logged with their Lua
// traceback. Releases of references dropped by host objects are queued and done in
// `Collect`, once a frame, on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/routine.h"
#include "platform/script/lua_ref.h"
#include "platform/script/object_pool.h"

namespace mavo {

namespace detail {
/// What references share with their state; `L` is null once the state is closed.
struct LuaStateCore {
    lua_State* L = nullptr;
    std::vector<int> pendingReleases;
};
}  // namespace detail

class LuaState {
public:
    /// Reads a script by name: a module name with its dots turned into slashes for
    /// `require` ("ui/login"), the name as given for `DoFile`. Null when there is none.
    using FileSource = std::function<std::optional<std::string>(std::string_view name)>;

    /// Opens the standard libraries and the binding's globals (`IsNull`, `TypeOf`, `Int64`,
    /// routine waits) and preloads the `profiler` module. Only one state lives at a time.
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    /// The live state, or null.
    static LuaState* Main();

    lua_State* Raw() const { return core_->L; }
    bool IsOpen() const { return core_->L != nullptr; }
    /// Whether a Lua function is running now: the caller is inside a call from Lua.
    bool IsRunning() const;
    /// Closes the state: every reference into it is dead from now on.
    void Close();

    void SetFileSource(FileSource source);
    /// Runs a chunk; an error is logged with its traceback and gives false.
    bool DoString(std::string_view code, std::string_view chunkName = "chunk");
    /// Runs a script read through the file source.
    bool DoFile(std::string_view name);
    /// As `DoString`, but an error throws `LuaError`.
    void DoStringOrThrow(std::string_view code, std::string_view chunkName = "chunk");

    /// Looks a function up by dotted global name ("GameHeartbeat.Update"); a miss gives
    /// null and is not logged.
    LuaFunctionRef GetFunction(std::string_view dottedName) const;
    LuaTableRef GetTable(std::string_view dottedName) const;
    LuaTableRef NewTable() const;

    /// Binds every registered class, value type and enumeration: class tables under their
    /// module paths, lazy classes among the preloaded modules.
    void BindTypes();
    /// Opens cjson, cjson.safe, lpeg and struct, and preloads socket.core when allowed.
    void OpenLibraries();
    /// Makes `require(name)` run `opener` (package.preload).
    void AddPreload(std::string_view name, LuaCFunction opener);
    /// Whether socket.core may be preloaded; the host switches it on when it builds the state.
    void SetSocketLibrary(bool enabled) { socketLibrary_ = enabled; }

    /// The heap size in kilobytes.
    double MemoryKB() const;
    void FullGC();
    /// Releases the references that host objects dropped since the last call.
    void Collect();

    LuaObjectPool& Pool() { return pool_; }

    /// The owner of routines that scripts start with `StartRoutine(f, ...)`.
    void SetRoutineHost(Object* host) { routineHost_ = Handle<Object>(host); }
    Object* RoutineHost() const { return routineHost_.Get(); }
    /// Starts `function` as a routine owned by `owner`; it runs to its first wait now.
    Ref<RoutineState> StartRoutine(Object* owner, const LuaFunctionRef& function);

    const std::shared_ptr<detail::LuaStateCore>& Core() const { return core_; }

    /// The metatable of a bound type in this state, built on first use on the running
    /// thread `L` (binding only).
    int MetatableOf(lua_State* L, const TypeInfo& type);

private:
    void OpenGlobals();
    void InstallLoader();

    std::shared_ptr<detail::LuaStateCore> core_;
    FileSource fileSource_;
    LuaObjectPool pool_;
    Handle<Object> routineHost_;
    bool socketLibrary_ = true;
    std::vector<const TypeInfo*> boundMetatables_;
};

}  // namespace mavo
