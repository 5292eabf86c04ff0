#pragma once
// `CacheName`: the name of a file in the download cache, checked. Cache names come from the
// server's lists, so a name is taken only when it is one plain file name that cannot reach
// outside the cache folder and is not one of the version records' own files; anything else
// never touches the disk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mavo {

/// What the cache holds under a name, measured against what is known of the file.
enum class CacheCopy : uint8_t { Missing, Intact, Damaged };

class CacheName {
public:
    /// Null for an empty name, a path (any "/" or "\\"), "." or "..", a NUL, or the name of
    /// a version record ("version.dat", "appVersion.dat", "appPreVersion.dat", in any case).
    static std::optional<CacheName> Check(std::string_view name);

    const std::string& Text() const { return text_; }
    /// The file in `folder`.
    std::filesystem::path In(const std::filesystem::path& folder) const { return folder / text_; }
    /// Its temporary while it downloads ("_TMP" appended).
    std::filesystem::path TemporaryIn(const std::filesystem::path& folder) const { return folder / (text_ + "_TMP"); }
    /// The digest the file's bytes must have: the name up to its last "." (all of it when it
    /// has none).
    std::string ExpectedDigest() const;
    /// The file in `folder` against the size its list entry gives (not compared when 0 or
    /// less) and, when `digest` or when the size disagrees, against the digest of its name
    /// (which reads it whole): the digest decides. A file that cannot be read is damaged.
    CacheCopy Inspect(const std::filesystem::path& folder, int64_t size, bool digest) const;

    bool operator==(const CacheName& other) const = default;

private:
    explicit CacheName(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace mavo
