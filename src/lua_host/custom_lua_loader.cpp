/*
 * Holds the script archive in memory and answers lookups by name. `DecodeLuaZip` takes the archive
 * item through the host links, deciphers and unzips it, and stores each entry under its normalised
 * name; until it has run, lookups in the table find nothing. `ReadFile` and `LoadPBFile` put
 * `luaRootPath` in front of the name and end in `LoadLuaFileBytes`.
 */
#include "lua_host/custom_lua_loader.h"

#include "lua_host/encrypt_util.h"
#include "lua_host/lua_host_links.h"
#include "platform/content/asset.h"
#include "platform/content/zip_archive.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
// The loader constructed last; not owned.
CustomLuaLoader* g_instance = nullptr;
}

CustomLuaLoader::CustomLuaLoader() {
    g_instance = this;
}

CustomLuaLoader::~CustomLuaLoader() {
    // A newer loader may have taken over, and destroying an older one must not unset it.
    // Destroying the newest leaves null and does not bring the older one back.
    if (g_instance == this) g_instance = nullptr;
}

CustomLuaLoader* CustomLuaLoader::instance() {
    return g_instance;
}

std::string CustomLuaLoader::NormaliseName(std::string_view name) {
    std::string result(name);
    // Separators are unified first so that a leading backslash is dropped as well:
    // "\System\Foo.LUA" becomes "system/foo.lua".
    std::replace(result.begin(), result.end(), '\\', '/');
    if (!result.empty() && result.front() == '/') result.erase(0, 1);
    return text::ToLower(result);
}

void CustomLuaLoader::DecodeLuaZip() {
    float started = Time::realtimeSinceStartup();
    const Bytes* raw = LuaHostLinks::loadedData ? LuaHostLinks::loadedData(kArchiveItem) : nullptr;
    if (!raw) throw ContentError(std::string(kArchiveItem) + ": not loaded");
    DecodeLuaZip(*raw);
    // `raw` points at data held by the loader, so the item may be released only after decoding. If
    // decoding throws, the item is not released.
    if (LuaHostLinks::disposeData) LuaHostLinks::disposeData(kArchiveItem);
    Log::Info("Decode Lua Time \t{}", Time::realtimeSinceStartup() - started);
}

void CustomLuaLoader::DecodeLuaZip(std::span<const uint8_t> archive) {
    // Deciphering works in place and `archive` is read-only, hence the copy.
    Bytes deciphered(archive.begin(), archive.end());
    EncryptUtil::Decrypt(deciphered, 0);
    // The zip reader reads every entry whole, or throws before any is handed over.
    ZipArchive zip = ZipArchive::Open(deciphered, kArchiveItem);
    std::string names;
    for (auto& entry : std::move(zip).TakeEntries()) {
        std::string name = NormaliseName(entry.name);
        // The name is logged before the move below empties it. Entries whose names normalise alike
        // share one slot, and the later one wins.
        names += name;
        names += '\n';
        dicLuaFile[std::move(name)] = std::move(entry.data);
    }
    Log::Info("stringBuilder.ToString()");
    Log::Info(names);
}

// The pointer refers into `dicLuaFile`: adding other entries leaves it valid, but removing its
// entry does not. Only case is folded here, so a backslash in the request matches no name stored
// by `DecodeLuaZip`.
const Bytes* CustomLuaLoader::LoadLuaFileBytes(std::string_view fileName) const {
    auto it = dicLuaFile.find(text::ToLower(fileName));
    return it == dicLuaFile.end() ? nullptr : &it->second;
}

const Bytes* CustomLuaLoader::LoadPBFile(std::string_view fileName) const {
    return LoadLuaFileBytes(luaRootPath + std::string(fileName));
}

const Bytes* CustomLuaLoader::ReadFile(std::string_view fileName) const {
    std::string name(fileName);
    if (!text::EndsWith(name, ".lua")) name += ".lua";
    if (text::StartsWith(name, "../")) name.erase(0, 3);
    // No separator is inserted after `luaRootPath`. With the root "lua/", a request for
    // "../ui/main" tries "lua/ui/main.lua" and then "lua/system/ui/main.lua".
    if (const Bytes* found = LoadLuaFileBytes(luaRootPath + name)) return found;
    return LoadLuaFileBytes(luaRootPath + kLibraryFolder + "/" + name);
}

std::string CustomLuaLoader::FindFileError(std::string_view fileName) const {
    std::string name(fileName);
    // Searching for an empty root would succeed at the same place forever, so the loop must not
    // run for one.
    if (!luaRootPath.empty()) {
        for (size_t at = name.find(luaRootPath); at != std::string::npos; at = name.find(luaRootPath, at)) {
            name.erase(at, luaRootPath.size());
        }
    }
    return "no find luaFile " + name;
}

}  // namespace mavo
