/*
 * Reads, replaces and removes whole files, checks relative names and clears leftover temporaries.
 * Failures come back as null, false or a lower count. `Replace` writes under a suffix that
 * `IsTemporaryName` must recognise, since `RemoveStaleTemporaries` deletes by that pattern; change
 * the two together. The clearing cannot tell a leftover from a write in progress, so the two must
 * not overlap.
 */
#include "platform/runtime/files.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace mavo {

std::optional<ContainedName> ContainedName::Check(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        // Slashes are unified before the split, so that "..\x" is also seen to contain "..".
        if (c == '\\') c = '/';
        if (c == '\0') return std::nullopt;
    }
    if (text.empty() || text[0] == '/' || (text.size() > 1 && text[1] == ':')) return std::nullopt;
    std::string cleaned;
    size_t start = 0;
    // The parts are rejoined without empty ones and ".", so "a\b//./c" becomes "a/b/c".
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string_view part(text.data() + start, end - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside.
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!cleaned.empty()) cleaned.push_back('/');
            cleaned.append(part);
        }
        start = end + 1;
    }
    if (cleaned.empty()) return std::nullopt;
    return ContainedName(std::move(cleaned));
}

namespace files {

std::optional<Bytes> Read(const std::filesystem::path& path) {
    // Read to the end rather than trusting a size: a folder opens but has none to read, and
    // asking it for its size gives nonsense.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Bytes data;
    uint8_t buffer[1 << 14];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) data.insert(data.end(), buffer, buffer + n);
    // Must be asked before `fclose`, which ends the stream. An empty file gives empty data, not
    // null.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return data;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    auto data = Read(path);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

bool Replace(const std::filesystem::path& path, std::span<const uint8_t> data) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::random_device device;
    // The temporary lies beside its target, so the rename stays within one file system.
    auto temporary = path;
    temporary += ".tmp" + std::to_string(device());
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // `ok` stands on the right so that each call runs even after an earlier failure; the file must
    // be closed in any case.
    ok = std::fflush(file) == 0 && ok;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(temporary, ec);
    return ok;
}

bool Replace(const std::filesystem::path& path, std::string_view text) {
    return Replace(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool IsTemporaryName(std::string_view fileName) {
    for (std::string_view mark : {std::string_view(".tmp"), std::string_view(".part")}) {
        size_t at = fileName.rfind(mark);
        // "a.png.tmp123" matches; ".tmp123", with no name in front, and "a.tmp12x" do not.
        if (at == std::string_view::npos || at == 0) continue;
        std::string_view digits = fileName.substr(at + mark.size());
        if (digits.empty() || digits.size() > 20) continue;
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    }
    return false;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Links are not followed: only what lies in the folder itself is ours to clear.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // `is_regular_file` looks through a link at its target, so links need the second test.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code removing;
        // A file that cannot be deleted is left uncounted and the walk goes on.
        if (fs::remove(it->path(), removing)) ++removed;
    }
    return removed;
}

bool Remove(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

}  // namespace files
}  // namespace mavo
