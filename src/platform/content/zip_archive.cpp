#include "platform/content/zip_archive.h"

#include <zip.h>

#include <memory>
#include <unordered_map>

#include "platform/content/asset.h"

namespace mavo {

namespace {

constexpr uint8_t kEndSignature[] = {'P', 'K', 5, 6};
constexpr size_t kEndRecordSize = 22;
// 1 January 1980, 00:00, the earliest time an archive can hold.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Zero bytes after the end-of-archive record are padding (a deciphered stream is padded to
// whole blocks); libzip would take them for a damaged trailer, so they are cut off first.
std::span<const uint8_t> WithoutTrailingPadding(std::span<const uint8_t> bytes) {
    size_t end = bytes.size();
    while (end > 0 && bytes[end - 1] == 0) --end;
    if (end == bytes.size()) return bytes;
    // The record itself may end in zeros (an empty comment), so search back from the last
    // non-zero byte for its signature and keep the record with its comment.
    if (end < 4) return bytes;
    size_t limit = end > 65535 + kEndRecordSize ? end - 65535 - kEndRecordSize : 0;
    for (size_t at = end - 4 + 1; at-- > limit;) {
        if (at + kEndRecordSize > bytes.size()) continue;
        if (std::memcmp(bytes.data() + at, kEndSignature, 4) != 0) continue;
        size_t commentLength = bytes[at + 20] | (bytes[at + 21] << 8);
        size_t recordEnd = at + kEndRecordSize + commentLength;
        if (recordEnd <= bytes.size() && recordEnd >= end) return bytes.first(recordEnd);
    }
    return bytes;
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::string ZipArchive::NormaliseName(std::string_view name) {
    std::string normalised(name);
    for (char& c : normalised) {
        if (c == '\\') c = '/';
    }
    if (!normalised.empty() && normalised.front() == '/') normalised.erase(0, 1);
    return normalised;
}

ZipArchive ZipArchive::Open(std::span<const uint8_t> bytes, std::string_view what) {
    // An empty file would open as an empty archive: a lost download must not pass for one.
    if (bytes.empty()) throw ContentError(std::string(what) + ": empty, not an archive");
    std::span<const uint8_t> body = WithoutTrailingPadding(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(body.data(), body.size(), 0, &error);
    if (!source) throw ContentError(std::string(what) + ": " + ErrorText(error));
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        throw ContentError(std::string(what) + ": not a readable archive (" + ErrorText(error) + ")");
    }
    zip_error_fini(&error);

    ZipArchive result;
    std::unordered_map<std::string, size_t> byName;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            throw ContentError(std::string(what) + ": entry " + std::to_string(index) + " cannot be read");
        }
        Entry entry;
        entry.name = NormaliseName(stat.name);
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        if (entry.isDirectory) entry.name.pop_back();
        if (!entry.isDirectory) {
            std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
            if (!file) {
                throw ContentError(std::string(what) + ": entry \"" + entry.name + "\": " + zip_strerror(archive.get()));
            }
            // The stated size is only a hint for a damaged archive: read until the end.
            if (stat.valid & ZIP_STAT_SIZE) entry.data.reserve(std::min<zip_uint64_t>(stat.size, body.size() * 64 + 4096));
            uint8_t buffer[65536];
            for (;;) {
                zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
                if (got < 0) {
                    throw ContentError(std::string(what) + ": entry \"" + entry.name + "\" is damaged (" +
                                       zip_file_strerror(file.get()) + ")");
                }
                if (got == 0) break;
                entry.data.insert(entry.data.end(), buffer, buffer + got);
            }
        }
        if (auto it = byName.find(entry.name); it != byName.end()) {
            result.entries_[it->second] = std::move(entry);
        } else {
            byName.emplace(entry.name, result.entries_.size());
            result.entries_.push_back(std::move(entry));
        }
    }
    return result;
}

const ZipArchive::Entry* ZipArchive::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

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
        zip_source_free(target);
        throw ContentError("zip: " + ErrorText(error));
    }
    zip_error_fini(&error);
    // The archive must not free the target when it closes: its bytes are read afterwards.
    zip_source_keep(target);
    for (const auto& [name, data] : entries_) {
        zip_source_t* content = zip_source_buffer(archive, data.data(), data.size(), 0);
        zip_int64_t index = content ? zip_file_add(archive, name.c_str(), content, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        // A fixed time stamp: the same entries make the same bytes, so an unchanged file
        // packs identically and keeps its version.
        if (index < 0 || zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0) != 0) {
            if (content && index < 0) zip_source_free(content);
            std::string message = zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(target);
            throw ContentError("zip: cannot add \"" + name + "\": " + message);
        }
    }
    if (zip_close(archive) != 0) {
        std::string message = zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        throw ContentError("zip: " + message);
    }
    Bytes out;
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
    zip_source_free(target);
    return out;
}

}  // namespace mavo
