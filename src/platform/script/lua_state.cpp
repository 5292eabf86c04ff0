/*
 * Owns the single Lua state of the process, from creation and library setup to an orderly close,
 * and controls where script code comes from. Code given as a string or found by file name ends in
 * LoadText, which accepts text only, while require, dofile and loadfile all ask the file source
 * held by the state. The constructor publishes the state before it opens the libraries, and Close
 * marks it dead before Lua is torn down, so references held by the host can tell at any moment
 * whether Lua may be touched. Slots of dropped references pile up on the core until Collect
 * releases them on the state's own schedule.
 */
#include "platform/script/lua_state.h"
#include "platform/script/lua_traceback.h"

#include <algorithm>
#include <thread>

#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_internal.h"
#include "platform/script/types.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace mavo {

namespace lua {
void ClearBindingData();
}

namespace {
// Set by the constructor and cleared by Close, so a new state can be made once the old one is
// closed.
LuaState* g_main = nullptr;
std::thread::id g_mainThread;  // the thread that made the live state

void EnsureScriptTypes() {
    // The type registry outlives a state, so the presence of ListBase tells that an earlier state
    // has already registered the script types.
    if (TypeRegistry::Instance().FindByCppType(typeid(ListBase))) return;
    Types types;
    RegisterScriptTypes(types);
}

int IsNullFunction(lua_State* L) {
    // Null to a script means nil, a box without an object, or a box whose object is destroyed.
    // Other values, false and 0 included, are not null.
    bool null = lua_isnoneornil(L, 1);
    if (auto* box = lua::ToBox<lua::ObjectBox>(L, 1, lua::kObjectTag)) {
        null = !box->object || box->object->IsDestroyed();
    }
    lua_pushboolean(L, null);
    return 1;
}

int TypeOfFunction(lua_State* L) {
    if (auto* box = lua::ToBox<lua::ObjectBox>(L, 1, lua::kObjectTag)) {
        if (box->object) {
            lua::PushType(L, &box->object->GetType());
            return 1;
        }
    }
    // A type is returned as it came, so TypeOf(TypeOf(x)) gives the same as TypeOf(x).
    if (lua::ToBox<lua::TypeBox>(L, 1, lua::kTypeTag)) {
        lua_pushvalue(L, 1);
        return 1;
    }
    if (const TypeInfo* type = lua::ClassTableType(L, 1)) {
        lua::PushType(L, type);
        return 1;
    }
    return luaL_argerror(L, 1, "class expected");
}

// Scripts load as text only: the runtime does not check a precompiled chunk, and a damaged
// one can bring the host down inside it. A byte-order mark or a "#!" line may stand before
// the chunk, as the runtime skips both.
bool IsPrecompiled(std::string_view code) {
    if (code.starts_with("\xEF\xBB\xBF")) code.remove_prefix(3);
    if (code.starts_with('#')) {
        // For a first line ending in "\r\n" the search stops at '\r', and the '\n' left over is
        // removed below, so the test meets the first byte of the real chunk. A '#' line with no
        // end leaves nothing to test, and the answer is false.
        size_t end = code.find_first_of("\r\n");
        code = end == std::string_view::npos ? std::string_view() : code.substr(end + 1);
        if (code.starts_with('\n')) code.remove_prefix(1);
    }
    // Lua's binary chunks begin with the escape character, which source text does not start with.
    return code.starts_with('\033');
}

std::string RefusedChunk(std::string_view name) {
    return std::string(name) + ": a precompiled chunk is refused; scripts load as text";
}

// Leaves the loaded function, or the error message, on the stack. `name` is the chunk's
// name as messages show it; `source` the runtime's chunk name ("@name" or "=name").
int LoadText(lua_State* L, std::string_view code, std::string_view name, const std::string& source) {
    if (IsPrecompiled(code)) {
        lua::PushError(L, RefusedChunk(name));
        return LUA_ERRSYNTAX;
    }
    // The mode "t" makes the runtime refuse binary code as well. The length is passed on, so zero
    // bytes in the text do not cut it short.
    return luaL_loadbufferx(L, code.data(), code.size(), source.c_str(), "t");
}

// The script path of a requested module: module dots become slashes, but a leading "../" is
// a step of the path, left for the file source to read.
std::string ModulePath(std::string_view requested) {
    std::string name(requested);
    // Skips each leading "../" so its dots survive: "../ui.menu" becomes "../ui/menu", and "a.b.c"
    // becomes "a/b/c". The position cannot pass the end, as it moves only over characters that
    // matched.
    size_t path = 0;
    while (name.compare(path, 3, "../") == 0) path += 3;
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(path), name.end(), '.', '/');
    return name;
}

// The one loader behind `require`, after package.preload.
bool FindModule(lua_State* L, const LuaState::FileSource& source, int& results) {
    try {
        const char* requested = lua_tostring(L, 1);
        if (!requested) lua::ThrowArgument(L, 1, "string");
        std::string name = ModulePath(requested);
        std::optional<std::string> code;
        if (source) code = source(name);
        if (!code) {
            // A loader that finds nothing returns a string instead of raising an error; require
            // goes on to the next loader and joins these strings into its final message.
            lua::PushString(L, "\n\tno file '" + name + "' in the script source");
            results = 1;
            return true;
        }
        // False tells ModuleLoader to raise the message on top of the stack. It does so only after
        // this function has returned, when the strings and the optional here are already
        // destroyed.
        if (LoadText(L, *code, name, "@" + name) != 0) return false;
        results = 1;
        return true;
    } catch (const std::exception& e) {
        lua::PushError(L, e.what());
        return false;
    }
}

int ModuleLoader(lua_State* L) {
    auto* source = static_cast<const LuaState::FileSource*>(lua_touserdata(L, lua_upvalueindex(1)));
    int results = 0;
    if (FindModule(L, *source, results)) return results;
    return lua_error(L);
}

// `dofile` and `loadfile` read from the script source, never from disk. They take names as
// `require` does ("common/util", "common.util"), or a file name ending in ".lua".
int LoadScriptFile(lua_State* L, const LuaState::FileSource& source) {
    try {
        const char* requested = lua_tostring(L, 1);
        if (!requested) lua::ThrowArgument(L, 1, "string");
        // A name with the extension is used untouched; the dot rule would turn "main.lua" into
        // "main/lua".
        std::string name = text::EndsWith(requested, ".lua") ? std::string(requested) : ModulePath(requested);
        std::optional<std::string> code;
        if (source) code = source(name);
        if (!code) {
            lua::PushError(L, "cannot find the script '" + name + "'");
            return LUA_ERRFILE;
        }
        return LoadText(L, *code, name, "@" + name);
    } catch (const std::exception& e) {
        lua::PushError(L, e.what());
        return LUA_ERRFILE;
    }
}

const LuaState::FileSource& SourceOf(lua_State* L) {
    return *static_cast<const LuaState::FileSource*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int DoFileFunction(lua_State* L) {
    // Fixes the name at 1, with nil when it is missing, so the loaded chunk is at 2.
    lua_settop(L, 1);
    if (LoadScriptFile(L, SourceOf(L)) != 0) return lua_error(L);
    // Not protected: an error in the file goes on to the caller of dofile. The results replace the
    // chunk from 2 on, so with three of them the top is 4 and 3 are returned.
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

// loadfile(name [, mode [, env]]): the chunk, or nil and the message.
int LoadFileFunction(lua_State* L) {
    // Only a table counts as an environment. The mode argument at 2 is not read, since LoadText
    // takes text alone.
    const bool env = lua_istable(L, 3);
    lua_settop(L, 3);
    if (LoadScriptFile(L, SourceOf(L)) != 0) {
        lua_pushnil(L);
        // Puts nil below the message, giving the usual pair of nil and reason.
        lua_insert(L, -2);
        return 2;
    }
    if (env) {
        lua_pushvalue(L, 3);
        lua_setfenv(L, -2);
    }
    return 1;
}

// load and loadstring: text only, whatever mode the caller asks for. A text chunk's name
// defaults to the text itself, which is no name to show in the refusal.
int LoadFunction(lua_State* L) {
    // Pads to the four parameters of load: chunk, name, mode and environment. The fixed layout
    // lets the mode be replaced by position below.
    lua_settop(L, 4);
    if (lua_type(L, 1) == LUA_TSTRING) {
        size_t size = 0;
        const char* code = lua_tolstring(L, 1, &size);
        if (IsPrecompiled(std::string_view(code, size))) {
            // The leading '=' or '@' marks the kind of chunk name and is not shown: "@ui/main"
            // appears as "ui/main", and an unnamed chunk as "(load)".
            const char* name = lua_isstring(L, 2) ? lua_tostring(L, 2) : "=(load)";
            lua_pushnil(L);
            lua_pushfstring(L, "%s: a precompiled chunk is refused; scripts load as text",
                            name[0] == '=' || name[0] == '@' ? name + 1 : name);
            return 2;
        }
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    // Upvalue 1 is the runtime's own load. Moved to the bottom, it shifts the arguments up by one,
    // so the mode is now at 4. A chunk given as a reader function was not examined above; for it
    // the forced "t" does the refusing.
    lua_insert(L, 1);
    lua_pushstring(L, "t");
    lua_replace(L, 4);
    lua_call(L, 4, LUA_MULTRET);
    return lua_gettop(L);
}

int OpenSocketCore(lua_State* L) {
    return luaopen_socket_core(L);
}
}  // namespace

LuaState* LuaState::Main() {
    return g_main;
}

LuaState::LuaState() : core_(std::make_shared<detail::LuaStateCore>()) {
    if (g_main) throw std::logic_error("only one Lua state lives at a time");
    EnsureScriptTypes();
    lua_State* L = luaL_newstate();
    if (!L) throw std::runtime_error("cannot create the Lua state");
    // The core and g_main are filled in before any library opens, because code such as
    // LuaRef::FromStack finds the state through Main().
    core_->L = L;
    g_main = this;
    g_mainThread = std::this_thread::get_id();
    // Type records outlive states, and a slot number from another state's registry means nothing
    // here. Zero means that no metatable has been built yet.
    for (const auto& type : TypeRegistry::Instance().All()) type->luaMetatable = 0;
    luaL_openlibs(L);
    pool_.Attach(L);
    lua::OpenInt64(L);
    lua::OpenCallbackProxy(L);
    lua::OpenRoutines(L);
    lua::OpenProfilerModule(L);
    OpenGlobals();
    // Has to follow luaL_openlibs, which creates the package table and the load functions that are
    // replaced or wrapped here.
    InstallLoader();
}

LuaState::~LuaState() {
    Close();
}

bool LuaState::IsRunning() const {
    // Level 0 is the function now running; when the thread is idle there is no such level.
    lua_Debug frame;
    return core_->L && lua_getstack(core_->L, 0, &frame) == 1;
}

std::string RunningScriptTraceback() {
    LuaState* state = LuaState::Main();
    // Only the thread that made the state may look into it.
    if (!state || std::this_thread::get_id() != g_mainThread || !state->IsRunning()) return {};
    lua_State* L = state->Raw();
    // This may be called from deep inside a host function, where free stack slots are not a given.
    if (!lua_checkstack(L, 4)) return {};
    luaL_traceback(L, L, nullptr, 0);
    std::string trace = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return trace;
}

void LuaState::Close() {
    lua_State* L = core_->L;
    // Makes a second Close harmless, as when the destructor runs after an explicit one.
    if (!L) return;
    // References are dead from here on, even for destructors that run during the close.
    core_->L = nullptr;
    // Finalizers run in here and may drop references; with L already null these do not queue a
    // release. g_main is still set, so Main() answers during the close, but the state it gives is
    // already dead.
    lua_close(L);
    // Releases queued before the close name slots of a registry that no longer exists.
    core_->pendingReleases.clear();
    pool_.Clear();
    for (const TypeInfo* type : boundMetatables_) type->luaMetatable = 0;
    boundMetatables_.clear();
    lua::ClearBindingData();
    if (g_main == this) g_main = nullptr;
}

void LuaState::OpenGlobals() {
    lua_State* L = core_->L;
    lua_pushcfunction(L, IsNullFunction);
    lua_setglobal(L, "IsNull");
    lua_pushcfunction(L, TypeOfFunction);
    lua_setglobal(L, "TypeOf");
}

void LuaState::InstallLoader() {
    lua_State* L = core_->L;
    // package.loaders = { preload, the file source }, and dofile and loadfile read through the
    // same source: nothing is read from disk.
    lua_getglobal(L, "package");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "path");
    lua_pushstring(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "loaders");
    // Takes over the preload loader, the first of the standard list. The insert below gives
    // package, old list, new list, preload, so that preload becomes entry 1 of the new list and
    // the file source entry 2. The final pop drops the package table and the old list.
    lua_rawgeti(L, -1, 1);
    lua_newtable(L);
    lua_insert(L, -2);
    lua_rawseti(L, -2, 1);
    // The closures hold the address of the member, not a copy. A source set later is therefore
    // used at once, and the LuaState must stay at its address while Lua runs.
    lua_pushlightuserdata(L, &fileSource_);
    lua_pushcclosure(L, ModuleLoader, 1);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "loaders");
    lua_pop(L, 2);

    lua_pushlightuserdata(L, &fileSource_);
    lua_pushcclosure(L, DoFileFunction, 1);
    lua_setglobal(L, "dofile");
    lua_pushlightuserdata(L, &fileSource_);
    lua_pushcclosure(L, LoadFileFunction, 1);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    // Captures the original load as the upvalue LoadFunction calls. The copy pushed next lets load
    // and loadstring share one closure.
    lua_pushcclosure(L, LoadFunction, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "load");
    lua_setglobal(L, "loadstring");
}

void LuaState::SetFileSource(FileSource source) {
    fileSource_ = std::move(source);
}

bool LuaState::DoString(std::string_view code, std::string_view chunkName) {
    try {
        DoStringOrThrow(code, chunkName);
        // Only LuaError is turned into a log line and false; other exceptions pass through to the
        // caller. A closed state also ends here, since DoStringOrThrow reports it as LuaError.
        return true;
    } catch (const LuaError& e) {
        Log::Error(e.what());
        return false;
    }
}

void LuaState::DoStringOrThrow(std::string_view code, std::string_view chunkName) {
    lua_State* L = core_->L;
    if (!L) lua::ThrowDeadReference();
    int base = lua_gettop(L) + 1;
    lua_pushcfunction(L, lua::Traceback);
    if (LoadText(L, code, chunkName, "@" + std::string(chunkName)) != 0) {
        // The text is copied first, as Lua may free its string once it is off the stack.
        std::string message = lua_tostring(L, -1);
        lua_settop(L, base - 1);
        throw LuaError(message);
    }
    // With rethrow set, a failure leaves by exception with the stack already restored. On success
    // only the handler remains, and the settop below removes it.
    lua::FinishCall(L, base, 0, 0, true);
    lua_settop(L, base - 1);
}

bool LuaState::DoFile(std::string_view name) {
    std::optional<std::string> code;
    // The name goes to the source as given: unlike require, dots are not turned into slashes here.
    if (fileSource_) code = fileSource_(name);
    if (!code) {
        Log::Error("cannot find the script '{}'", name);
        return false;
    }
    return DoString(*code, name);
}

namespace {
// Pushes the value at a dotted global path (raw reads, so no metamethod runs), or nil.
void PushDotted(lua_State* L, std::string_view path) {
    // One value stands above the caller's stack throughout: first the globals table, then the
    // result of each step. For "game.ui.title" the parts start at 0, 5 and 8, and the last one,
    // with no dot after it, ends the walk.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string_view part =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // A step into something that is not a table, such as a missing "game" in "game.ui", gives
        // nil rather than an error.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) return;
        start = dot + 1;
    }
}
}  // namespace

LuaFunctionRef LuaState::GetFunction(std::string_view dottedName) const {
    lua_State* L = core_->L;
    if (!L) return {};
    PushDotted(L, dottedName);
    LuaFunctionRef result;
    // Tested first because FromStack throws for another type, while a lookup by name should just
    // give null.
    if (lua_isfunction(L, -1)) result = LuaFunctionRef::FromStack(L, -1);
    lua_pop(L, 1);
    return result;
}

LuaTableRef LuaState::GetTable(std::string_view dottedName) const {
    lua_State* L = core_->L;
    if (!L) return {};
    PushDotted(L, dottedName);
    LuaTableRef result;
    if (lua_istable(L, -1)) result = LuaTableRef::FromStack(L, -1);
    lua_pop(L, 1);
    return result;
}

LuaTableRef LuaState::NewTable() const {
    lua_State* L = core_->L;
    if (!L) return {};
    lua_newtable(L);
    LuaTableRef result = LuaTableRef::FromStack(L, -1);
    // The table survives the pop because the reference holds it in the registry.
    lua_pop(L, 1);
    return result;
}

void LuaState::BindTypes() {
    if (!core_->L) return;
    lua::BindAllTypes(*this);
}

void LuaState::AddPreload(std::string_view name, LuaCFunction opener) {
    lua_State* L = core_->L;
    if (!L) return;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, opener);
    // The opener runs at the first require of the name, not now. The view need not end in a zero
    // byte, hence the string.
    lua_setfield(L, -2, std::string(name).c_str());
    lua_pop(L, 2);
}

void LuaState::OpenLibraries() {
    lua_State* L = core_->L;
    if (!L) return;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    struct Opener {
        const char* name;
        lua_CFunction open;
    };
    const Opener openers[] = {{"struct", lua::OpenStructModule},
                              {"lpeg", luaopen_lpeg},
                              {"cjson", luaopen_cjson},
                              {"cjson.safe", luaopen_cjson_safe}};
    for (const auto& opener : openers) {
        // The index of package.loaded, which is on top at the start of each round. The final
        // settop returns to it whatever an opener leaves behind.
        int top = lua_gettop(L);
        lua_pushcfunction(L, opener.open);
        lua_pushstring(L, opener.name);
        lua_call(L, 1, 1);
        // Storing the module under package.loaded makes require return it without asking any
        // loader. The socket module below is only preloaded, so it opens on first use.
        lua_setfield(L, top, opener.name);
        lua_settop(L, top);
    }
    lua_pop(L, 2);
    if (socketLibrary_) AddPreload("socket.core", OpenSocketCore);
}

double LuaState::MemoryKB() const {
    lua_State* L = core_->L;
    if (!L) return 0;
    // Lua reports whole kilobytes and the remaining bytes separately: 300 and 512 give 300.5.
    return lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0;
}

void LuaState::FullGC() {
    // Values whose release is still queued are held by their slots and survive this; run Collect
    // first to let them go in the same pass.
    if (core_->L) lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

void LuaState::Collect() {
    lua_State* L = core_->L;
    if (!L) return;
    // The list is taken out before the loop. Each slot must be released just once, since Lua hands
    // freed numbers out again; the cell shared by the copies queues its number a single time.
    auto pending = std::move(core_->pendingReleases);
    core_->pendingReleases.clear();
    for (int ref : pending) luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

int LuaState::MetatableOf(lua_State* L, const TypeInfo& type) {
    if (type.luaMetatable) return type.luaMetatable;
    lua::BuildMetatable(L, type);
    // luaL_ref pops the metatable that BuildMetatable left on top and gives its slot, which later
    // calls return directly. The type is also noted in boundMetatables_, so that Close can reset
    // the number.
    type.luaMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
    boundMetatables_.push_back(&type);
    return type.luaMetatable;
}

}  // namespace mavo
