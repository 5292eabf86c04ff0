/*
 * Reads zip archives from memory, either into a map of tables or onto disk. UnPackConf keeps
 * entries by bare name, while UnZipFile checks each file name before writing and carries on after
 * a refused or failed entry, so its count can be lower than the number of files.
 */
#include "config/update_tools.h"

#include "platform/content/zip_archive.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace fs = std::filesystem;

std::map<std::string, Bytes, std::less<>> UpdateTools::UnPackConf(std::span<const uint8_t> bytes) {
    ResetDefaultCode();
    std::map<std::string, Bytes, std::less<>> tables;
    ZipArchive archive = ZipArchive::Open(bytes, "Conf/data.txt");
    // Taking the entries from the moved archive lets their bytes be moved into the map, not
    // copied.
    for (auto& entry : std::move(archive).TakeEntries()) {
        if (entry.isDirectory) {
            tables[""] = Bytes();
            continue;
        }
        // Only the last extension goes: "Conf/a.b.txt" is stored under "a.b".
        tables[fs::path(entry.name).stem().string()] = std::move(entry.data);
    }
    return tables;
}

int UpdateTools::UnZipFile(std::span<const uint8_t> bytes, const fs::path& outPath) {
    ResetDefaultCode();
    ZipArchive archive = ZipArchive::Open(bytes, outPath.string());
    int written = 0;
    for (const auto& entry : archive.Entries()) {
        if (entry.isDirectory) continue;
        auto name = ContainedName::Check(entry.name);
        if (!name) {
            Log::Error("UnZipFile: refused the entry \"{}\", which would leave {}", entry.name, outPath.string());
            continue;
        }
        if (files::Replace(name->Under(outPath), entry.data)) {
            ++written;
        } else {
            Log::Error("UnZipFile: could not write {}", name->Under(outPath).string());
        }
    }
    return written;
}

}  // namespace mavo
