#pragma once
// Decoded pictures: width, height and RGBA8 pixels, top row first. The drawing layer turns
// them into textures; it registers its own reader for ".png" and ".jpg" and decodes with
// `DecodeImage`.

#include <span>
#include <string_view>

#include "platform/content/asset.h"
#include "platform/runtime/files.h"

namespace mavo {

class ImageData final : public Asset {
public:
    ImageData(int width, int height, Bytes pixels) : width_(width), height_(height), pixels_(std::move(pixels)) {}
    int width() const { return width_; }
    int height() const { return height_; }
    /// width × height × 4 bytes.
    const Bytes& pixels() const { return pixels_; }

    static Ref<Asset> Read(std::span<const uint8_t> bytes, AssetContext& context);

private:
    int width_;
    int height_;
    Bytes pixels_;
};

/// Decodes a PNG or JPEG file to RGBA8. Throws `ContentError` naming `what` when the bytes
/// are not a picture this can read.
Ref<ImageData> DecodeImage(std::span<const uint8_t> bytes, std::string_view what);

}  // namespace mavo
