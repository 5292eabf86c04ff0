/*
 * Passes bundle bytes to the shared format code, either in place or on a copy, with the engine's
 * random generator feeding the scramble.
 */
#include "assets/asset_bundle_encrypt.h"

#include "platform/engine/application.h"

namespace mavo {

const std::array<uint8_t, 32>& AssetBundleEncrypt::AssetHead() { return bundle_format::Header(); }
const std::array<uint8_t, 14>& AssetBundleEncrypt::HarlHead() { return bundle_format::Marker(); }

Bytes& AssetBundleEncrypt::EncryptAsset(Bytes& bytes) {
    helpDic.clear();
    bundle_format::Scramble(bytes, [] { return static_cast<double>(Random::value()); });
    return bytes;
}

Bytes& AssetBundleEncrypt::UnEncryptAsset(Bytes& bytes) {
    bundle_format::Unscramble(bytes);
    return bytes;
}

Bytes AssetBundleEncrypt::EncryptAssetCopy(const Bytes& bytes) {
    Bytes copy = bytes;
    // EncryptAsset returns a reference to the local, and returning by value copies it out before
    // the local is destroyed.
    return EncryptAsset(copy);
}

Bytes AssetBundleEncrypt::UnEncryptAssetCopy(const Bytes& bytes) {
    Bytes copy = bytes;
    return UnEncryptAsset(copy);
}

}  // namespace mavo
