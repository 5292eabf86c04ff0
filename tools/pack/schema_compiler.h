#pragma once
// A game's own message schemas: the ".proto" files under Lua/ are compiled when the package is
// made, and each goes into the script archive as a descriptor set (".pb") that holds the file
// and everything it imports, ready for the scripts' `pb.load(LuaTools.LoadPBFile(...))`.

#include <filesystem>
#include <map>
#include <string>

#include "platform/runtime/files.h"

namespace mavo::pack {

/// The schema files of a package by their path under Lua/ ("Proto/role.proto"), and where each
/// one is on disk. Imports are written relative to Lua/ as well.
using SchemaFiles = std::map<std::string, std::filesystem::path>;

/// Compiles every schema; the result maps the archive name ("Proto/role.pb") to the serialized
/// descriptor set. Throws `ContentError` naming the file, line and column of the first fault.
std::map<std::string, Bytes> CompileSchemas(const SchemaFiles& schemas);

}  // namespace mavo::pack
