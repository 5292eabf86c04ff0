#pragma once
// Turning downloaded bytes straight into an asset (a bundle, a picture, a sound). The
// content layer registers one decoder per kind; a request that downloads as an asset
// hands its bytes to it on the main thread when the transfer is complete.

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/files.h"
#include "platform/runtime/object.h"

namespace mavo {

/// Returns the asset, or null with `error` set when the bytes are not one.
using AssetDecoder = std::function<Ref<Object>(const Bytes& data, std::string& error)>;

namespace transport {
/// Registers (or replaces) the decoder for a kind such as "texture" or "audio".
void RegisterAssetDecoder(std::string kind, AssetDecoder decoder);
/// The decoder of `kind`, or an empty function.
AssetDecoder FindAssetDecoder(std::string_view kind);
}  // namespace transport

}  // namespace mavo
