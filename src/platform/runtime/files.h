#pragma once
// Files. Every write replaces its file through one function (temporary, flush, rename), and
// every name that came from a server or an archive passes one check that refuses to leave
// its folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mavo {

using Bytes = std::vector<uint8_t>;

/// A relative name checked to stay inside whatever folder it is joined to: no absolute
/// path, no "..", no drive or NUL; backslashes read as slashes.
class ContainedName {
public:
    /// Null when the name would leave its folder or is empty.
    static std::optional<ContainedName> Check(std::string_view name);
    const std::string& Text() const { return text_; }
    std::filesystem::path Under(const std::filesystem::path& folder) const { return folder / text_; }

private:
    explicit ContainedName(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

namespace files {
/// The whole file, or null when it cannot be read.
std::optional<Bytes> Read(const std::filesystem::path& path);
std::optional<std::string> ReadText(const std::filesystem::path& path);
/// Writes through a temporary file, flushes and renames it into place; creates the folder.
/// Returns false (and leaves the old file) on failure.
bool Replace(const std::filesystem::path& path, std::span<const uint8_t> data);
bool Replace(const std::filesystem::path& path, std::string_view text);
bool Exists(const std::filesystem::path& path);
/// Whether `fileName` is one of the temporaries that writes go through: "<name>.tmp<digits>"
/// (`Replace`) or "<name>.part<digits>" (a download streaming into its file).
bool IsTemporaryName(std::string_view fileName);
/// Removes every such temporary below `folder`: what a run killed between writing and
/// renaming left behind. Called at start, before anything there is written; returns how many
/// went.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
bool Remove(const std::filesystem::path& path);
}  // namespace files

}  // namespace mavo
