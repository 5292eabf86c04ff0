/*
 * Stops a pack at the first script or template that the game could not read, by throwing
 * `ContentError` with the place. Scripts are compiled in a fresh Lua state and never run. Template
 * checks rest on shared registrations, so `PrepareTemplateChecks` has to run before the first
 * `CheckTemplate`.
 */
#include "content_checks.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

#include "app/bound_types.h"
#include "platform/content/asset.h"
#include "platform/content/template_tree.h"
#include "platform/engine/engine.h"

namespace mavo::pack {

void CheckScript(std::span<const uint8_t> bytes, const std::string& file) {
    std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    if (!state) throw ContentError(file + ": no Lua state to check it in");
    // "@" makes the file the chunk's name, so the message reads "file:line: what".
    const std::string name = "@" + file;
    // On failure Lua leaves its message on top of the stack. The message belongs to the state, so
    // it is copied into the exception before the state closes.
    if (luaL_loadbuffer(state.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size(), name.c_str()) != 0) {
        const char* message = lua_tostring(state.get(), -1);
        throw ContentError(message ? message : file + ": does not compile");
    }
}

void PrepareTemplateChecks(const nlohmann::json& settings) {
    app::RegisterBoundTypes();
    auto layers = settings.find("layers");
    if (layers == settings.end() || !layers->is_object()) return;
    for (const auto& [number, name] : layers->items()) {
        int layer = -1;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), layer);
        // The whole key must be a number from 0 to 31: "8" is taken, while "8x", "-1" and "32" are
        // passed over without an error.
        if (error == std::errc() && end == number.data() + number.size() && layer >= 0 && layer < 32 &&
            name.is_string()) {
            LayerMask::SetLayerName(layer, name.get<std::string>());
        }
    }
}

void CheckTemplate(std::span<const uint8_t> bytes, const std::string& file, bool scene) {
    TemplateTree::Check(bytes, file, scene);
}

}  // namespace mavo::pack
