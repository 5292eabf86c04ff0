#pragma once
// `SyncShareFile`: a developer-machine tool that copies the shared script and table files
// from their source folders into the working copy, each only when it is missing or its
// digest differs. Symbolic links are never followed: a linked file or folder is skipped, so
// a copy cannot read or write outside the folders it was given.

#include <filesystem>
#include <string>
#include <vector>

namespace mavo {

struct SyncShareInfo {
    std::string from;
    std::string to;
    std::string fileP;  // "*.lua", "*.pb", "*.bytes"
};

class SyncShareFile {
public:
    static inline std::vector<SyncShareInfo> syncShareInfos;
    static inline bool canSync = false;
    static inline std::string syncServerSharePath;
    /// The preferences key of the shared folder's path.
    static std::string SyncLuaSharePrefs();
    static std::string IsSyncLuaSharePrefs();

    /// Registers the copy pairs whose folders exist; `canSync` tells whether any does.
    static void Init();
    /// Copies every registered pair; returns the relative names copied.
    static std::vector<std::string> SyncFiles();
    static std::vector<std::string>& SyncFiles(const SyncShareInfo& info, std::vector<std::string>& list);

    /// Whether a file name matches a pattern of the form "*.ext".
    static bool Matches(const std::string& fileName, const std::string& pattern);
};

}  // namespace mavo
