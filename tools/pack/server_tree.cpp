/*
 * Records which files a build lets the game download, each identified by a hash of its bytes. Scan
 * lists those files in a built folder, and the Make functions turn them into the application
 * record, the resource list and its entries. AddVersionRecords works in place, renaming the files
 * inside the package itself. Release builds into a staging folder, compares the scan with the list
 * of the last release, and copies only new or changed files into the new version's folder. In
 * both, the application record is written after the resource list it announces.
 */
#include "server_tree.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "platform/content/asset.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json_document.h"
#include "platform/runtime/text.h"
#include "update/records/version_records.h"

namespace mavo::pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppRecord = "appVersion.dat";
constexpr const char* kResourceList = "version.dat";

// One file of a built package that the game may download.
struct Downloadable {
    std::string item;       // "UI/Common.mavo3d"
    fs::path file;          // where it is now
    std::string cacheName;  // "<MD5>.mavo3d"
    int32_t size = 0;
};

// Built into the package and never updated: start-up reads them before any version table.
bool StaysInPackage(const std::string& item) {
    // Items are matched whole and relative to the package root, so "settings.json" stays but
    // "UI/settings.json" is downloadable. The two record names are here too, so a record already
    // in the folder is never listed as a resource.
    return item == "settings.json" || item == "Boot.scene" || item == "game.json" || item == ".mavo-package" ||
           item == kAppRecord || item == kResourceList || item == "appPreVersion.dat" || text::StartsWith(item, "Builtin/");
}

// The name depends on the bytes and extension alone, so equal files with the same extension share
// one cache name wherever they sit.
std::string CacheNameOf(const fs::path& file, const std::string& item) {
    std::optional<std::string> digest = crypto::Md5HexOfFile(file);
    if (!digest) throw ContentError(file.string() + ": cannot be read");
    // The folder part is dropped first, so a dot in a folder name is not taken for an extension.
    // From the last dot on, "a.tar.gz" gives ".gz"; a name without a dot leaves the bare digest.
    std::string name = fs::path(item).filename().string();
    size_t dot = name.rfind('.');
    return text::ToUpper(*digest) + (dot == std::string::npos ? std::string() : name.substr(dot));
}

std::vector<Downloadable> Scan(const fs::path& package) {
    std::vector<Downloadable> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(package, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // The generic form uses forward slashes on every platform, which the "Builtin/" test and
        // the file names stored in the lists rely on.
        std::string item = fs::relative(it->path(), package, error).generic_string();
        if (StaysInPackage(item)) continue;
        auto size = fs::file_size(it->path(), error);
        // The entry holds the size as a signed 32-bit number, so 2147483647 bytes is the most that
        // fits; the cast below would change a larger value.
        if (size > INT32_MAX) throw ContentError(it->path().string() + ": too large for a resource list entry");
        found.push_back({item, it->path(), CacheNameOf(it->path(), item), static_cast<int32_t>(size)});
    }
    // A failed step of the walk ends the loop early; without this check a partial list would pass
    // for the whole package.
    if (error) throw ContentError(package.string() + ": " + error.message());
    // Directory order is unspecified, so sorting by item gives the resource list a stable order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
    return found;
}

struct PackageSettings {
    std::string forceUpdateKey;
    std::string packageUrl;
};

// A missing, unparsable or non-object settings file gives empty strings, and a field that is
// absent or not a string stays empty, so packing goes on without them.
PackageSettings ReadPackageSettings(const fs::path& package) {
    PackageSettings settings;
    auto text = files::ReadText(package / "settings.json");
    if (!text) return settings;
    nlohmann::json document;
    try {
        document = json::ParseDocument(*text);
    } catch (const ArgumentError&) {
        return settings;
    }
    if (!document.is_object()) return settings;
    if (document.contains("forceUpdateKey") && document["forceUpdateKey"].is_string()) {
        settings.forceUpdateKey = document["forceUpdateKey"].get<std::string>();
    }
    if (document.contains("packageUrl") && document["packageUrl"].is_string()) {
        settings.packageUrl = document["packageUrl"].get<std::string>();
    }
    return settings;
}

void WriteRecord(const fs::path& file, const std::string& bytes) {
    if (!files::Replace(file, std::string_view(bytes))) throw ContentError(file.string() + ": cannot be written");
}

// The version is stored twice, as a number and as decimal text, and the root fills both address
// fields. The casts here and in the other Make functions expect a version that fits 32 bits.
AppVersion MakeAppRecord(long long version, const std::string& root, const PackageSettings& settings) {
    AppVersion record = AppVersion::New();
    record.SetVersion(static_cast<int32_t>(version));
    record.record().SetText("resVersion", std::to_string(version));
    record.SetForceUpdateKey(settings.forceUpdateKey);
    record.SetRemoteResUrl(root);
    record.record().SetText("remoteResRealIP", root);
    record.SetPackageUrl(settings.packageUrl);
    return record;
}

ResouceVersion MakeList(long long version) {
    ResouceVersion list = ResouceVersion::New();
    list.SetVersion(static_cast<int32_t>(version));
    list.record().SetInt("svnVersion", version);
    auto now = std::chrono::system_clock::now();
    // Whole seconds since the clock's epoch, as text; two runs over the same sources therefore
    // produce lists that differ here.
    list.record().SetText("saveTime", fmt::format("{}", std::chrono::duration_cast<std::chrono::seconds>(
                                                            now.time_since_epoch()).count()));
    return list;
}

// The version given is the one whose folder holds the bytes, which can be older than the list's
// own. The local version is left for the caller to set.
FileVersion MakeEntry(const Downloadable& file, long long version) {
    FileVersion entry = FileVersion::New();
    entry.SetFileName(file.item);
    entry.SetVersion(static_cast<int32_t>(version));
    entry.SetFileMD5Name(file.cacheName);
    entry.SetSize(file.size);
    return entry;
}

void RemoveEmptyFolders(const fs::path& package) {
    std::error_code error;
    std::vector<fs::path> folders;
    // Folders are collected before any is removed, so the walk never runs over a tree that is
    // changing.
    for (auto it = fs::recursive_directory_iterator(package, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_directory(error)) folders.push_back(it->path());
    }
    // Deepest first, so a folder whose sub-folders all went is empty by its turn.
    std::sort(folders.rbegin(), folders.rend());
    for (const fs::path& folder : folders) {
        if (fs::is_empty(folder, error)) fs::remove(folder, error);
    }
}

// The last release of a tree: its version and its resource list (none for a new tree).
std::pair<long long, ResouceVersion> LastRelease(const fs::path& tree) {
    auto app = files::Read(tree / kAppRecord);
    // Version 0 lets any version from 1 up pass the check in Release, and the empty list makes
    // every file count as new.
    if (!app) return {0, ResouceVersion()};
    std::string error;
    AppVersion record = AppVersion::Decode(*app, &error);
    if (!record) throw ContentError((tree / kAppRecord).string() + ": " + error);
    // The record's version leads to its list: version 7 reads "ver/7/version.dat". A record
    // without its list is an error, since there would be nothing to compare the new files with.
    fs::path listFile = tree / "ver" / std::to_string(record.version()) / kResourceList;
    auto bytes = files::Read(listFile);
    if (!bytes) throw ContentError(listFile.string() + ": missing; the tree is incomplete");
    ResouceVersion list = ResouceVersion::Decode(*bytes, &error);
    if (!list) throw ContentError(listFile.string() + ": " + error);
    return {record.version(), list};
}

}  // namespace

void AddVersionRecords(const PackageOptions& options) {
    long long version = options.version.value_or(0);
    std::vector<Downloadable> packed = Scan(options.output);
    ResouceVersion list = MakeList(version);
    for (const Downloadable& file : packed) {
        // The packaged copy is the version itself, so it counts as held.
        FileVersion entry = MakeEntry(file, version);
        entry.SetLocalVersion(static_cast<int32_t>(version));
        list.Add(entry);
        std::error_code error;
        // This moves the file from its sub-folder to the package root. Scan has finished by now,
        // so the renames cannot disturb its walk, and the entry keeps the original path as the
        // link between item and cache name.
        fs::rename(file.file, options.output / file.cacheName, error);
        if (error) throw ContentError(file.file.string() + ": cannot be renamed to its cache name (" + error.message() + ")");
    }
    RemoveEmptyFolders(options.output);
    WriteRecord(options.output / kResourceList, list.Encode());
    // The settings file can still be found by name because Scan leaves it out of the renaming.
    PackageSettings settings = ReadPackageSettings(options.output);
    WriteRecord(options.output / kAppRecord, MakeAppRecord(version, options.root.value_or(""), settings).Encode());
}

void Release(const ReleaseOptions& options) {
    // Zero is kept for a tree without releases, and the upper bound protects the 32-bit casts in
    // the records.
    if (options.version < 1 || options.version > INT32_MAX) throw ContentError("--version must be a positive 32-bit number");
    std::error_code error;
    fs::create_directories(options.output, error);
    if (error) throw ContentError(options.output.string() + ": cannot be created (" + error.message() + ")");
    auto [last, previous] = LastRelease(options.output);
    if (options.version <= last) {
        throw ContentError(fmt::format("{}: version {} is released already; the next one must be above it",
                                       options.output.string(), last));
    }

    fs::path staging = options.output / ".staging";
    PackageOptions package;
    package.sources = options.sources;
    package.output = staging;
    // No version is set in these options, so the staged files are expected under their item names,
    // which the comparison with the previous list needs.
    BuildPackage(package);

    std::map<std::string, FileVersion> before;
    if (previous) {
        for (int i = 0; i < previous.EntryCount(); ++i) before.emplace(previous.EntryAt(i).fileName(), previous.EntryAt(i));
    }
    // The list is built afresh from the staged files, so an item no longer in the sources simply
    // drops out of it.
    ResouceVersion list = MakeList(options.version);
    for (const Downloadable& file : Scan(staging)) {
        auto kept = before.find(file.item);
        // With version 5 being released, a file last changed in 3 and still of the same hash keeps
        // version 3 and is not copied; a changed one goes to "ver/5/" with version 5. Only the
        // last list is compared, so a file that returns to still older bytes is stored again.
        if (kept != before.end() && kept->second.fileMD5Name() == file.cacheName) {
            list.Add(MakeEntry(file, kept->second.version()));  // unchanged: served from its old folder
            continue;
        }
        fs::path target = options.output / "ver" / std::to_string(options.version) / file.cacheName;
        auto bytes = files::Read(file.file);
        if (!bytes || !files::Replace(target, *bytes)) throw ContentError(target.string() + ": cannot be written");
        list.Add(MakeEntry(file, options.version));
    }
    // Read before the staging folder is removed below, as the tree itself gets no copy of the
    // settings.
    PackageSettings settings = ReadPackageSettings(staging);
    WriteRecord(options.output / "ver" / std::to_string(options.version) / kResourceList, list.Encode());
    // The application record goes last: until it lands, the server announces the old version,
    // whose files are all still in place.
    WriteRecord(options.output / kAppRecord, MakeAppRecord(options.version, options.root, settings).Encode());
    fs::remove_all(staging, error);
}

}  // namespace mavo::pack
