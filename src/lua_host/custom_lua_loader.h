#pragma once
// `CustomLuaLoader`: the in-memory table of the script archive "Lua.txt", and the Lua
// state's only file source. Every script run or required, and every schema file the
// scripts load, is read from here; nothing is read from disk. Names are looked up
// lower-cased, with "/" as the only separator.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/files.h"

namespace mavo {

class CustomLuaLoader {
public:
    /// The archive item the loader delivers.
    static constexpr const char* kArchiveItem = "Lua.txt";
    /// The archive folder searched for a script that is not found by its own path.
    static constexpr const char* kLibraryFolder = "System";

    /// Becomes the live loader that the Lua state reads through.
    CustomLuaLoader();
    ~CustomLuaLoader();
    CustomLuaLoader(const CustomLuaLoader&) = delete;
    CustomLuaLoader& operator=(const CustomLuaLoader&) = delete;

    /// The live loader, or null.
    static CustomLuaLoader* instance();

    std::string luaRootPath;
    std::unordered_map<std::string, Bytes> dicLuaFile;

    /// Fills the table from the loader's "Lua.txt", then releases that item. Errors of the
    /// cipher or the zip reader propagate; entries read before one stay.
    void DecodeLuaZip();
    /// Deciphers and unzips an archive's bytes into the table.
    void DecodeLuaZip(std::span<const uint8_t> archive);

    /// The entry of the lower-cased name, or null.
    const Bytes* LoadLuaFileBytes(std::string_view fileName) const;
    const Bytes* LoadPBFile(std::string_view fileName) const;
    /// A script by the path a script asked for: ".lua" appended when missing, one leading
    /// "../" dropped, then the library folder tried.
    const Bytes* ReadFile(std::string_view fileName) const;
    std::string FindFileError(std::string_view fileName) const;

    /// The stored form of an entry name: "\" as "/", one leading "/" dropped, lower-cased.
    static std::string NormaliseName(std::string_view name);
};

}  // namespace mavo
