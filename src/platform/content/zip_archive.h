#pragma once
// Zip archives read from memory and written to memory.
//
// Reading is forgiving in the ways that packed content needs: zero bytes after the end of
// the archive (a deciphered stream keeps its padding) are ignored, backslashes in entry
// names read as slashes, a leading slash is dropped, and when two entries share a name the
// later one wins. Names are kept as written otherwise; callers that compare them
// case-insensitively lower-case them themselves.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files.h"

namespace mavo {

class ZipArchive {
public:
    struct Entry {
        std::string name;  // normalised: '/' separators, no leading '/'
        bool isDirectory = false;
        Bytes data;
    };

    /// Reads every entry of an archive held in memory. Throws `ContentError` naming `what`
    /// when the bytes are not a readable archive.
    static ZipArchive Open(std::span<const uint8_t> bytes, std::string_view what);

    /// Entries in archive order; a repeated name appears once, where it first appeared,
    /// holding the data of its last occurrence.
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry> TakeEntries() && { return std::move(entries_); }
    /// The entry of exactly this normalised name, or null.
    const Entry* Find(std::string_view name) const;

    /// Writes every file entry under `folder`. Names that would leave the folder are
    /// refused with a `ContentError`; nothing outside the folder is ever written.
    void ExtractTo(const std::filesystem::path& folder) const;

    /// The name as archives are read: backslashes to slashes, one leading slash dropped.
    static std::string NormaliseName(std::string_view name);

private:
    std::vector<Entry> entries_;
};

/// Builds an archive in memory, entry by entry.
class ZipWriter {
public:
    void Add(std::string name, Bytes data);
    void Add(std::string name, std::string_view text) { Add(std::move(name), Bytes(text.begin(), text.end())); }
    /// The archive's bytes (deflated entries, names in UTF-8). The same entries always give
    /// the same bytes.
    Bytes Finish() const;

private:
    std::vector<std::pair<std::string, Bytes>> entries_;
};

}  // namespace mavo
