#pragma once
// Packs source folders into a package folder. A later source overrides an earlier one file
// by file, except for the configuration tables, whose rows are joined; then each file goes
// where its place says:
//   Lua/...                      -> Lua.txt, one zip enciphered with the settings' key
//   Lua/.../<schema>.proto       -> the entry .../<schema>.pb of Lua.txt: its descriptor set
//   Conf/<table>.textproto       -> an entry <table> of the zip Conf/data.txt, every source's
//                                   rows in source order
//   Map/data/<map>.textproto     -> Map/data/<map>.txt
//   .../<name>.mavo3d/...        -> the bundle file .../<name>.mavo3d
//   .../<name>.mavo3d/<map>.scene   also <map>.navmesh beside it, baked from its ground colliders
//   anything else (Builtin/, Boot.scene, settings.json, loose media) -> copied as it is

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mavo::pack {

struct PackageOptions {
    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    std::optional<long long> version;
    std::optional<std::string> root;
    /// Prefabs and scenes are copied without being read against this host's classes: content
    /// made for a host that registers classes of its own.
    bool uncheckedTemplates = false;
};

/// Writes the package; throws `ContentError` naming the file at fault.
void BuildPackage(const PackageOptions& options);

}  // namespace mavo::pack
