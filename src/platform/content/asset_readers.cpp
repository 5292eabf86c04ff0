/*
 * Maps file extensions to the functions that build assets from them. The table starts with this
 * layer's own readers; `Register` adds or replaces entries and `Find` looks them up, both in lower
 * case, so ".PNG" and ".png" are one kind.
 */
#include <unordered_map>

#include "platform/content/asset.h"
#include "platform/content/image_data.h"
#include "platform/content/model_data.h"
#include "platform/content/prefab.h"
#include "platform/content/text_asset.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
// The kinds this layer reads itself; other folders register theirs (and may replace these,
// as the drawing layer does for pictures).
std::unordered_map<std::string, AssetReader> BuiltInReaders() {
    return {
        {".prefab", &Prefab::Read},   {".scene", &SceneAsset::Read}, {".asset", &JsonAsset::Read},
        {".txt", &TextAsset::Read},   {".bytes", &TextAsset::Read},  {".png", &ImageData::Read},
        {".jpg", &ImageData::Read},   {".jpeg", &ImageData::Read},   {".glb", &ModelData::Read},
    };
}

std::unordered_map<std::string, AssetReader>& Readers() {
    // Filled on first use, whether by `Register` or `Find`, so the built-in readers are already
    // there and a registration replaces them, never the reverse.
    static std::unordered_map<std::string, AssetReader> readers = BuiltInReaders();
    return readers;
}
}  // namespace

void AssetReaders::Register(std::string extension, AssetReader reader) {
    Readers()[text::ToLower(extension)] = std::move(reader);
}

const AssetReader* AssetReaders::Find(std::string_view path) {
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    // Only the last extension counts: "a.tar.gz" looks for ".gz".
    auto it = Readers().find(text::ToLower(path.substr(dot)));
    return it == Readers().end() ? nullptr : &it->second;
}

}  // namespace mavo
