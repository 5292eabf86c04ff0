/*
 * Copies files from registered source folders into the working copy and leaves alone those whose
 * content already matches. Init rebuilds the static list of folder and pattern entries from a
 * stored path; the argument-free SyncFiles runs it first, then walks entry after entry and
 * collects the names copied. A file that cannot be read or written is logged, and the walk goes
 * on.
 */
#include "debug/sync_share_file.h"

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {
namespace fs = std::filesystem;
namespace {

// A missing path is reported through the error code, not as an exception, and so counts as no
// folder.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::symlink_status(path, error));
}

/// Registers one pair when both folders exist.
bool Register(std::string from, std::string to, std::initializer_list<const char*> patterns) {
    // Two patterns for one pair of folders make two entries, so that folder is walked twice.
    if (!IsFolder(from) || !IsFolder(to)) return false;
    for (const char* pattern : patterns) SyncShareFile::syncShareInfos.push_back({from, to, pattern});
    return true;
}

// An unreadable file gives an empty digest, which no readable file has.
std::string Digest(const fs::path& path) {
    auto bytes = files::Read(path);
    return bytes ? crypto::Md5Hex(std::span<const uint8_t>(bytes->data(), bytes->size())) : std::string();
}

}  // namespace

std::string SyncShareFile::SyncLuaSharePrefs() { return Application::streamingAssetsPath(); }
std::string SyncShareFile::IsSyncLuaSharePrefs() { return Application::streamingAssetsPath(); }

// "*.lua" is cut to ".lua" and compared with the end of the name; without the star the whole name
// must be equal.
bool SyncShareFile::Matches(const std::string& fileName, const std::string& pattern) {
    return text::StartsWith(pattern, "*") ? text::EndsWith(fileName, pattern.substr(1)) : fileName == pattern;
}

void SyncShareFile::Init() {
    syncShareInfos.clear();
    std::string shared = Preferences::GetString(SyncLuaSharePrefs());
    // The part before the first "common" is the root: "D:/share/common/lua" gives "D:/share/",
    // which the loop below trims to "D:/share".
    size_t common = shared.find("common");
    if (common == std::string::npos) {
        canSync = false;
        return;
    }
    std::string sharedRoot = shared.substr(0, common);
    while (!sharedRoot.empty() && (sharedRoot.back() == '/' || sharedRoot.back() == '\\')) sharedRoot.pop_back();
    const std::string work = fs::current_path().string();
    const std::string projects = fs::path(Application::dataPath()).parent_path().parent_path().string();
    bool any = false;
    // The |= runs each Register call; a || chain would stop at the first pair that succeeds.
    any |= Register(sharedRoot + "/common/", work + "/LuaCode/common/", {"*.lua", "*.pb"});
    any |= Register(projects + "/Tools/ExcelRoot/Out/Conf/", work + "/Assets/RawAssets/Conf/Bytes/", {"*.bytes"});
    any |= Register(projects + "/Tools/ExcelRoot/Out/LuaFile/", work + "/LuaCode/DB/Data/", {"*.lua"});
    canSync = any;
}

std::vector<std::string> SyncShareFile::SyncFiles() {
    Init();
    std::vector<std::string> copied;
    for (const SyncShareInfo& info : syncShareInfos) SyncFiles(info, copied);
    return copied;
}

std::vector<std::string>& SyncShareFile::SyncFiles(const SyncShareInfo& info, std::vector<std::string>& list) {
    if (!IsFolder(info.from)) return list;
    std::error_code error;
    fs::create_directories(info.to, error);
    const fs::path source = fs::path(info.from).lexically_normal();
    // The default iteration does not descend into linked folders; linked files are skipped.
    for (auto it = fs::recursive_directory_iterator(source, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // An error set in the body does not end the walk, since increment sets the code anew
        // before the loop condition reads it.
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        if (!Matches(it->path().filename().string(), info.fileP)) continue;
        fs::path relative = it->path().lexically_relative(source);
        fs::path target = fs::path(info.to) / relative;
        std::error_code linkError;
        // The link itself is examined, so a dangling link is caught too, where exists would report
        // no file.
        if (fs::is_symlink(fs::symlink_status(target, linkError))) {
            Log::Warning("SyncShareFile: skipped a linked target " + target.string());
            continue;
        }
        if (fs::exists(target) && Digest(target) == Digest(it->path())) continue;
        fs::create_directories(target.parent_path(), error);
        auto bytes = files::Read(it->path());
        if (!bytes || !files::Replace(target, std::span<const uint8_t>(bytes->data(), bytes->size()))) {
            Log::Warning("SyncShareFile: could not copy " + relative.generic_string());
            continue;
        }
        list.push_back(relative.generic_string());
    }
    return list;
}

}  // namespace mavo
