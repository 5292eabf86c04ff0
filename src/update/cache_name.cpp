#include "update/cache_name.h"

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

std::string CacheName::ExpectedDigest() const {
    size_t dot = text_.rfind('.');
    return dot == std::string::npos ? text_ : text_.substr(0, dot);
}

}  // namespace mavo
