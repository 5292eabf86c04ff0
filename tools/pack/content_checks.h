#pragma once
// Scripts and templates checked as the game will read them, so that a fault stops the pack
// with its place named rather than showing as a blank screen at run time.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

namespace mavo::pack {

/// Compiles a Lua script without running it. Throws `ContentError` "file:line: what" on a
/// syntax error.
void CheckScript(std::span<const uint8_t> bytes, const std::string& file);

/// Readies template checks: the host's own type tables and the package's layer names.
void PrepareTemplateChecks(const nlohmann::json& settings);

/// Checks a prefab (`scene` false) or scene file against the host's type tables: node keys,
/// component types, field names and values, node references. Throws `ContentError` naming
/// the file, the node path, the component and the field.
void CheckTemplate(std::span<const uint8_t> bytes, const std::string& file, bool scene);

}  // namespace mavo::pack
