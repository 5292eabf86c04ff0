#include "update/cache_name.h"

#include "platform/runtime/crypto.h"
#include "platform/runtime/text.h"

namespace mavo {

std::optional<CacheName> CacheName::Check(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (name.find_first_of(std::string_view("/\\\0:", 4)) != std::string_view::npos) return std::nullopt;
    // The version records live beside the files; a list entry must never replace them.
    std::string lower = text::ToLower(std::string(name));
    if (lower == "version.dat" || lower == "appversion.dat" || lower == "apppreversion.dat") return std::nullopt;
    return CacheName(std::string(name));
}

CacheCopy CacheName::Inspect(const std::filesystem::path& folder, int64_t size, bool digest) const {
    std::error_code error;
    std::filesystem::path file = In(folder);
    if (!std::filesystem::exists(file, error)) return CacheCopy::Missing;
    auto actual = std::filesystem::file_size(file, error);
    if (error) return CacheCopy::Damaged;
    // The digest is what accepted the copy; the size only tells cheaply that it is still
    // whole. So a size that disagrees is settled by the digest: a list that misstates a size
    // never condemns a good copy (which would then be fetched again at every read).
    bool sizeAgrees = size <= 0 || actual == static_cast<uint64_t>(size);
    if (sizeAgrees && !digest) return CacheCopy::Intact;
    std::optional<std::string> md5 = crypto::Md5HexOfFile(file);
    return md5 && text::ToUpper(*md5) == ExpectedDigest() ? CacheCopy::Intact : CacheCopy::Damaged;
}

std::string CacheName::ExpectedDigest() const {
    size_t dot = text_.rfind('.');
    return dot == std::string::npos ? text_ : text_.substr(0, dot);
}

}  // namespace mavo
