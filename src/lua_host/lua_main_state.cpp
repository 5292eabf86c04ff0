#include "lua_host/lua_main_state.h"

#include "lua_host/custom_lua_loader.h"
#include "platform/content/asset.h"

namespace mavo {

namespace {
LuaMainState* g_instance = nullptr;

// `require` turns module dots into slashes; the archive is looked up by that path. A miss
// is an error with the archive's own message rather than a silent nil.
std::optional<std::string> ReadScript(std::string_view name) {
    CustomLuaLoader* loader = CustomLuaLoader::instance();
    if (!loader) throw ContentError("no script archive is loaded");
    const Bytes* bytes = loader->ReadFile(name);
    if (!bytes) throw ContentError(loader->FindFileError(name));
    return std::string(bytes->begin(), bytes->end());
}
}  // namespace

LuaMainState::LuaMainState() {
    g_instance = this;
    SetFileSource(ReadScript);
}

LuaMainState::~LuaMainState() {
    Destroy();
}

LuaMainState* LuaMainState::instance() {
    return g_instance && g_instance->IsOpen() ? g_instance : nullptr;
}

void LuaMainState::Destroy() {
    if (g_instance == this) g_instance = nullptr;
    Close();
}

void LuaMainState::AttachProfiler() {
    if (profiler) return;
    profiler = GetFunction("require").Invoke<LuaTableRef>(std::string("profiler"));
    profiler.CallMethod("start");
}

void LuaMainState::DetachProfiler() {
    if (!profiler) return;
    profiler.CallMethod("stop");
    profiler.Dispose();
}

}  // namespace mavo
