#pragma once
// `AssetBundleEncrypt`: the program's scramble of bundle files, and its reverse. The
// format itself is the content layer's; this is the face the loader and tools use.

#include <array>
#include <cstdint>
#include <set>

#include "platform/content/bundle_format.h"
#include "platform/runtime/files.h"

namespace mavo {

class AssetBundleEncrypt {
public:
    /// What every unscrambled bundle gets back at its start.
    static const std::array<uint8_t, 32>& AssetHead();
    /// The marker at the start of a scrambled file.
    static const std::array<uint8_t, 14>& HarlHead();
    static inline std::set<uint8_t> helpDic;

    /// Scrambles in place and returns the array worked on; files under 2048 bytes pass
    /// unchanged. The program only unscrambles; scrambling is the packing tool's side.
    static Bytes& EncryptAsset(Bytes& bytes);
    static Bytes& UnEncryptAsset(Bytes& bytes);
    /// The same on a copy, leaving `bytes` as it is.
    static Bytes EncryptAssetCopy(const Bytes& bytes);
    static Bytes UnEncryptAssetCopy(const Bytes& bytes);
};

}  // namespace mavo
