#include "platform/transport/asset_decoder.h"

#include <map>

namespace mavo::transport {

namespace {
// Main thread only, like the requests that use it.
std::map<std::string, AssetDecoder, std::less<>>& Decoders() {
    static std::map<std::string, AssetDecoder, std::less<>> decoders;
    return decoders;
}
}  // namespace

void RegisterAssetDecoder(std::string kind, AssetDecoder decoder) {
    Decoders()[std::move(kind)] = std::move(decoder);
}

AssetDecoder FindAssetDecoder(std::string_view kind) {
    auto found = Decoders().find(kind);
    return found == Decoders().end() ? AssetDecoder() : found->second;
}

}  // namespace mavo::transport
