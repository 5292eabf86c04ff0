/*
 * Turns encoded picture bytes into RGBA8 ImageData through stb_image, using the asset's path as
 * the name in errors.
 */
#include "platform/content/image_data.h"

#include <stb_image.h>

#include <limits>
#include <memory>

namespace mavo {

Ref<ImageData> DecodeImage(std::span<const uint8_t> bytes, std::string_view what) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw ContentError(std::string(what) + ": picture too large");
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image return four channels whatever the picture holds, so the size
    // below ignores channels: 3 × 2 pixels give 24 bytes.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) throw ContentError(std::string(what) + ": not a readable picture (" + stbi_failure_reason() + ")");
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return Make<ImageData>(width, height, Bytes(pixels.get(), pixels.get() + size));
}

Ref<Asset> ImageData::Read(std::span<const uint8_t> bytes, AssetContext& context) {
    return DecodeImage(bytes, context.CurrentPath());
}

}  // namespace mavo
