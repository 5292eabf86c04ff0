#pragma once
// `UpdateTools`: unpacking the configuration archive into tables by name, and extracting an
// archive into a folder.

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "platform/runtime/files.h"

namespace mavo {

class UpdateTools {
public:
    static constexpr int bufferSize = 512000;

    /// Entry names are read as UTF-8, which the zip reader always does.
    static void ResetDefaultCode() {}
    /// Every entry's bytes under its file name without folder and extension; a later entry
    /// of the same name wins. A folder entry gives the empty name with no bytes. A broken
    /// archive throws `ContentError`.
    static std::map<std::string, Bytes, std::less<>> UnPackConf(std::span<const uint8_t> bytes);
    /// Writes every file entry under `outPath`, making its folders. An entry whose name would
    /// leave the folder (absolute, "..") is refused with an error in the log, and nothing is
    /// written for it. Returns the number of files written.
    static int UnZipFile(std::span<const uint8_t> bytes, const std::filesystem::path& outPath);
};

}  // namespace mavo
