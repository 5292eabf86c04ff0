#pragma once
// Plain data assets: `TextAsset` for ".txt" and ".bytes" files (and any file no reader
// claims), `JsonAsset` for ".asset" records that name no registered type.

#include <span>
#include <string>

#include "platform/content/asset.h"
#include "platform/runtime/files.h"

namespace mavo {

class TextAsset final : public Asset {
public:
    explicit TextAsset(Bytes bytes) : bytes_(std::move(bytes)) {}
    const Bytes& bytes() const { return bytes_; }
    /// The bytes as UTF-8 text.
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);

private:
    Bytes bytes_;
};

/// A JSON record: `{"type": "Game.Table", "fields": {...}}` makes the registered asset type
/// named and fills its fields (assets may be referred to as in templates); any other
/// document is kept as a `JsonAsset` with its tree as `Value`s.
class JsonAsset final : public Asset {
public:
    explicit JsonAsset(Value root) : root_(std::move(root)) {}
    const Value& root() const { return root_; }

    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);

private:
    Value root_;
};

}  // namespace mavo
