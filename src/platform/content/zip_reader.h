#pragma once
// An archive kept in memory as it was stored, whose entries are inflated one at a time on
// request. Opening reads only the archive's directory; an entry costs its inflated size only
// while its reader holds the bytes.
//
// Names are read as `ZipArchive` reads them: backslashes as slashes, no leading slash, and a
// repeated name stands once, where it first appeared, for its last occurrence. Zero bytes
// after the end of the archive are ignored.
//
// Reading is safe from any thread: one entry is inflated at a time.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/files.h"

struct zip;

namespace mavo {

class ZipReader {
public:
    struct Entry {
        std::string name;  // normalised: '/' separators, no leading '/'
        bool isDirectory = false;
        uint64_t index = 0;  // of the archive's last entry of this name
        uint64_t size = 0;   // inflated, as the directory states it (a hint only)
    };

    /// Takes the bytes and reads the directory of the archive that starts at `offset`.
    /// Throws `ContentError` naming `what` when they are not a readable archive.
    static std::unique_ptr<ZipReader> Open(Bytes bytes, size_t offset, std::string_view what);

    struct OpenKey {
    private:
        friend class ZipReader;
        OpenKey() = default;
    };
    /// Made by `Open` only.
    explicit ZipReader(OpenKey) {}
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    /// Entries in archive order.
    const std::vector<Entry>& Entries() const { return entries_; }
    /// The inflated bytes of a file entry; throws `ContentError` naming the archive and the
    /// entry when it is damaged.
    Bytes Read(const Entry& entry) const;
    /// What the archive holds in memory: the stored bytes, not the inflated ones.
    size_t StoredSize() const { return bytes_.size(); }

private:
    struct Closer {
        void operator()(struct zip* archive) const;
    };
    Bytes bytes_;
    std::string what_;
    std::unique_ptr<struct zip, Closer> archive_;
    std::vector<Entry> entries_;
    mutable std::mutex reading_;
};

}  // namespace mavo
