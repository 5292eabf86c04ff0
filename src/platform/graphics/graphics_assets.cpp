/*
 * Ties file extensions to functions that turn a file's bytes into an asset; the three picture
 * extensions share one decoder, while shaders and materials are parsed as text.
 */
#include "platform/graphics/graphics_assets.h"

#include <string>

#include "platform/content/asset.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"

namespace mavo {

void RegisterGraphicsAssetReaders() {
    AssetReader picture = [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        return Texture2D::Decode(bytes, context.CurrentPath());
    };
    AssetReaders::Register(".png", picture);
    AssetReaders::Register(".jpg", picture);
    AssetReaders::Register(".jpeg", picture);
    AssetReaders::Register(
        ".shader", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
            // A view over the loaded bytes, with no copy and no terminating zero, so the length
            // must travel with it.
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            Ref<Shader> shader = Shader::Parse(text, context.CurrentPath());
            // Registering comes before the return, so the shader is in the library once its load
            // has finished.
            Shader::Register(shader);
            return shader;
        });
    AssetReaders::Register(
        ".material", [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return Material::Parse(text, &context, context.CurrentPath());
        });
}

}  // namespace mavo
