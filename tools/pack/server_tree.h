#pragma once
// Version records for packages and server trees. A package made with a version carries its
// application record and resource list, and its downloadable files under their cache names
// (the upper-case MD5 of the bytes and the file's extension), as the game reads them. A
// server tree holds the current application record at its root and, for each version v,
// "ver/v/version.dat" and the files that changed in v; a release adds one version and lets
// unchanged files keep the version they had.

#include <filesystem>
#include <string>
#include <vector>

#include "package_builder.h"

namespace mavo::pack {

struct ReleaseOptions {
    std::vector<std::filesystem::path> sources;
    std::filesystem::path output;
    long long version = 0;
    std::string root;
};

/// Turns a freshly built package into a versioned one (called by `BuildPackage`).
void AddVersionRecords(const PackageOptions& options);
/// Adds version N to the server tree; throws `ContentError` on a version not above the last.
void Release(const ReleaseOptions& options);

}  // namespace mavo::pack
