#include "platform/content/zip_reader.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/content/asset.h"
#include "platform/content/zip_archive.h"

namespace mavo {

namespace {

constexpr uint8_t kEndSignature[] = {'P', 'K', 5, 6};
constexpr size_t kEndRecordSize = 22;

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

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

void ZipReader::Closer::operator()(struct zip* archive) const { zip_discard(archive); }

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(Bytes bytes, size_t offset, std::string_view what) {
    auto reader = std::make_unique<ZipReader>(OpenKey{});
    reader->bytes_ = std::move(bytes);
    reader->what_ = what;
    std::span<const uint8_t> all(reader->bytes_);
    // An empty file would open as an empty archive: a lost download must not pass for one.
    if (offset >= all.size()) throw ContentError(std::string(what) + ": empty, not an archive");
    std::span<const uint8_t> body = WithoutTrailingPadding(all.subspan(offset));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(body.data(), body.size(), 0, &error);
    if (!source) throw ContentError(std::string(what) + ": " + ErrorText(error));
    reader->archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!reader->archive_) {
        zip_source_free(source);
        throw ContentError(std::string(what) + ": not a readable archive (" + ErrorText(error) + ")");
    }
    zip_error_fini(&error);

    zip_t* archive = reader->archive_.get();
    std::unordered_map<std::string, size_t> byName;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            throw ContentError(std::string(what) + ": entry " + std::to_string(index) + " cannot be read");
        }
        Entry entry;
        entry.name = ZipArchive::NormaliseName(stat.name);
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        if (entry.isDirectory) entry.name.pop_back();
        entry.index = static_cast<uint64_t>(index);
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        if (auto it = byName.find(entry.name); it != byName.end()) {
            reader->entries_[it->second] = std::move(entry);
        } else {
            byName.emplace(entry.name, reader->entries_.size());
            reader->entries_.push_back(std::move(entry));
        }
    }
    return reader;
}

Bytes ZipReader::Read(const Entry& entry) const {
    Bytes data;
    if (entry.isDirectory) return data;
    std::lock_guard lock(reading_);
    zip_t* archive = archive_.get();
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, entry.index, 0));
    if (!file) throw ContentError(what_ + ": entry \"" + entry.name + "\": " + zip_strerror(archive));
    // The stated size is only a hint for a damaged archive: read until the end.
    data.reserve(std::min<uint64_t>(entry.size, bytes_.size() * 64 + 4096));
    uint8_t buffer[65536];
    for (;;) {
        zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            throw ContentError(what_ + ": entry \"" + entry.name + "\" is damaged (" + zip_file_strerror(file.get()) + ")");
        }
        if (got == 0) break;
        data.insert(data.end(), buffer, buffer + got);
    }
    return data;
}

}  // namespace mavo
