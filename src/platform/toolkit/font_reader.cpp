// Font files in bundles become dynamic fonts.

#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_font.h"

namespace mavo {

void RegisterToolkitAssetReaders() {
    AssetReader font = [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        const std::string& path = context.CurrentPath();
        auto font = UIDynamicFont::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
        // Without a slash `find_last_of` gives npos, and npos + 1 wraps to 0, so the whole path is
        // kept. "fonts/Main.ttf" becomes "Main.ttf" here and "Main" once the extension is cut
        // below.
        std::string name = path.substr(path.find_last_of('/') + 1);
        font->SetName(name.substr(0, name.find_last_of('.')));
        font->SetPath(path);
        return font;
    };
    for (const char* extension : {".ttf", ".otf", ".ttc"}) AssetReaders::Register(extension, font);
}

}  // namespace mavo
