/*
 * Holds whole archives in memory, reading through ZipReader and writing through libzip. Opening
 * unpacks all entries at once, after which they can be looked up or extracted without the reader.
 * The writer only collects names and bytes; the archive is made in Finish, which leaves the
 * entries unchanged and can be called again.
 */
#include "platform/content/zip_archive.h"

#include <zip.h>

#include <memory>
#include <unordered_map>

#include "platform/content/asset.h"
#include "platform/content/zip_reader.h"

namespace mavo {

namespace {

// 1 January 1980, 00:00, the earliest time an archive can hold.
constexpr zip_uint16_t kDosTime = 0;
// The year counted from 1980 sits above bit 9, the month above bit 5 and the day in the low bits:
// 0 + 32 + 1 = 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Copies the text before releasing the error that owns it; the error must be initialised again
// before further use.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

// Turns "\dir\a.txt" into "dir/a.txt". Only one leading slash goes, so "//a" becomes "/a".
std::string ZipArchive::NormaliseName(std::string_view name) {
    std::string normalised(name);
    for (char& c : normalised) {
        if (c == '\\') c = '/';
    }
    if (!normalised.empty() && normalised.front() == '/') normalised.erase(0, 1);
    return normalised;
}

ZipArchive ZipArchive::Open(std::span<const uint8_t> bytes, std::string_view what) {
    // The reader owns its bytes, hence the copy. It has already normalised the names and merged
    // repeated ones.
    std::unique_ptr<ZipReader> reader = ZipReader::Open(Bytes(bytes.begin(), bytes.end()), 0, what);
    ZipArchive result;
    result.entries_.reserve(reader->Entries().size());
    for (const ZipReader::Entry& stored : reader->Entries()) {
        result.entries_.push_back(Entry{stored.name, stored.isDirectory, reader->Read(stored)});
    }
    return result;
}

// Compares exactly, case included. Directories are stored without their final slash, so "dir"
// finds one.
const ZipArchive::Entry* ZipArchive::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Writes entry by entry, so files written before a refused name or a failed write stay on disk.
// Directory entries are skipped.
void ZipArchive::ExtractTo(const std::filesystem::path& folder) const {
    for (const auto& entry : entries_) {
        if (entry.isDirectory) continue;
        auto contained = ContainedName::Check(entry.name);
        if (!contained) throw ContentError("archive entry \"" + entry.name + "\" would leave " + folder.string());
        if (!files::Replace(contained->Under(folder), entry.data)) {
            throw ContentError("cannot write " + contained->Under(folder).string());
        }
    }
}

// A repeated name replaces the data but keeps its first position, which keeps the order of entries
// stable.
void ZipWriter::Add(std::string name, Bytes data) {
    for (auto& [existing, bytes] : entries_) {
        if (existing == name) {
            bytes = std::move(data);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(data));
}

Bytes ZipWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) throw ContentError("zip: " + ErrorText(error));
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        // A failed open leaves the target with the caller, so it is freed here.
        zip_source_free(target);
        throw ContentError("zip: " + ErrorText(error));
    }
    zip_error_fini(&error);
    // The archive must not free the target when it closes: its bytes are read afterwards.
    zip_source_keep(target);
    for (const auto& [name, data] : entries_) {
        // The final 0 means libzip borrows the data instead of owning it, so entries_ must stay
        // unchanged until zip_close has read it.
        zip_source_t* content = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t index = content ? zip_file_add(archive, name.c_str(), content, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        // A fixed time stamp: the same entries make the same bytes, so an unchanged file
        // packs identically and keeps its version.
        if (index < 0 || zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0) != 0) {
            // Once added, the content belongs to the archive, so it is freed here only if adding
            // failed.
            if (content && index < 0) zip_source_free(content);
            // Copied first, because the message belongs to the archive that is about to be
            // discarded.
            std::string message = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(target);
            throw ContentError("zip: cannot add \"" + name + "\": " + message);
        }
    }
    // Compression and writing to the target happen here. A failed close leaves the archive open,
    // so it still has to be discarded.
    if (zip_close(archive) != 0) {
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        throw ContentError("zip: " + message);
    }
    Bytes out;
    // libzip writes no archive when there are no entries, so an empty writer gives zero bytes.
    if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(target);
        zip_source_seek(target, 0, SEEK_SET);
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            zip_source_read(target, out.data(), static_cast<zip_uint64_t>(size));
        }
        zip_source_close(target);
    }
    // Drops the reference taken by zip_source_keep; the archive gave up its own on closing.
    zip_source_free(target);
    return out;
}

}  // namespace mavo
