#pragma once
// `AssetKey`: an item name in the form the loader's cache is keyed by (ASCII lower case).
// Every look-up, insert and release of a cache entry takes a key, so no caller can forget
// to lower-case a name; the name as first requested travels beside it where it matters.

#include <functional>
#include <string>
#include <string_view>

namespace mavo {

class AssetKey {
public:
    AssetKey() = default;
    /// Lower-cases `name`.
    explicit AssetKey(std::string_view name);

    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }
    bool StartsWith(std::string_view lowerPrefix) const { return text_.starts_with(lowerPrefix); }

    friend bool operator==(const AssetKey&, const AssetKey&) = default;
    friend auto operator<=>(const AssetKey&, const AssetKey&) = default;

private:
    std::string text_;
};

}  // namespace mavo

template <>
struct std::hash<mavo::AssetKey> {
    size_t operator()(const mavo::AssetKey& key) const noexcept { return std::hash<std::string>()(key.str()); }
};
