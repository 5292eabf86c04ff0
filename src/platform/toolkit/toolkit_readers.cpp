// The toolkit's asset kinds: font files become dynamic fonts; ".atlas" files (a picture and
// its sprites) become atlases; ".font" files (an atlas sprite and a glyph table) become bitmap
// fonts. Both JSON kinds name their picture or atlas by a path of the same bundle.
//
//   x.atlas: {"texture": "x.png", "pixelSize": 1,
//             "sprites": [{"name": "button", "x": 0, "y": 0, "width": 64, "height": 32,
//                          "border": [8, 8, 8, 8], "padding": [0, 0, 0, 0]}]}
//   digits.font: {"atlas": "x.atlas", "sprite": "digits", "size": 32, "baseOffset": 0,
//                 "glyphs": {"0": {"x": 0, "y": 0, "width": 20, "height": 32,
//                                  "offsetX": 0, "offsetY": 0, "advance": 22}}}
// Sprite rectangles count from the picture's top left; borders and paddings are
// left, right, top, bottom.

#include <fmt/format.h>

#include <algorithm>

#include "platform/content/content_json.h"

#include "platform/graphics/texture.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_font.h"

namespace mavo {
namespace {

// The one character a glyph key holds, or 0 when it holds none or several.
char32_t OnlyCharacter(const std::string& key) {
    // A character above U+FFFF arrives as two UTF-16 units and is joined again: D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate falls through to 0. So does
    // U+0000 in effect, as its own value is the failure mark, which means it can't be a glyph key.
    const std::u16string units = text::ToUtf16(key);
    if (units.size() == 1 && (units[0] < 0xD800 || units[0] > 0xDFFF)) return units[0];
    if (units.size() == 2 && units[0] >= 0xD800 && units[0] < 0xDC00 && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) + (units[1] - 0xDC00);
    return 0;
}

// Cuts the folders and the last extension only: "ui/main.v2.atlas" gives "main.v2". A path without
// a slash or without a dot passes that step unchanged, because npos + 1 wraps to 0 and a length of
// npos takes the rest.
std::string BaseName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

// `kind` carries its own article ("an atlas") for the message. The readers rely on the object
// check: `value()` on a JSON array or number would throw the library's type error instead of a
// `ContentError` naming the file.
nlohmann::json ParseObject(std::span<const uint8_t> bytes, const std::string& source, const char* kind) {
    nlohmann::json doc = ReadContentJson(bytes, source);
    if (!doc.is_object()) throw ContentError(fmt::format("{}: {} file holds one JSON object", source, kind));
    return doc;
}

// A missing key counts as 0, so callers treat every such field as optional. A present one must be
// written as an integer: 2.0 is refused, as is "2" in quotes.
int Int(const nlohmann::json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return 0;
    if (!it->is_number_integer()) throw ContentError(fmt::format("{}: \"{}\" must be a whole number", where, key));
    return it->get<int>();
}

// A missing key leaves the four outputs as they were. All four items are checked before the first
// is written, so a bad list never leaves the sides half set.
void Sides(const nlohmann::json& node, const char* key, const std::string& where, int& l, int& r, int& t, int& b) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const auto& v) {
            return v.is_number_integer();
        })) {
        throw ContentError(fmt::format("{}: \"{}\" must be four whole numbers", where, key));
    }
    l = (*it)[0].get<int>();
    r = (*it)[1].get<int>();
    t = (*it)[2].get<int>();
    b = (*it)[3].get<int>();
}

// Throws on the first bad entry, so a caller gets either an atlas with every listed sprite or none
// at all. A file without "sprites" still gives an atlas, with an empty list.
Ref<Asset> ReadAtlas(std::span<const uint8_t> bytes, AssetContext& context) {
    const std::string& path = context.CurrentPath();
    nlohmann::json doc = ParseObject(bytes, path, "an atlas");
    const std::string picture = doc.value("texture", "");
    auto* texture = dynamic_cast<Texture2D*>(picture.empty() ? nullptr : context.Resolve(picture).Get());
    if (!texture) throw ContentError(fmt::format("{}: texture \"{}\" is no picture of this bundle", path, picture));
    auto atlas = Make<UIAtlas>();
    atlas->SetName(BaseName(path));
    atlas->SetPath(path);
    // Both keep their rows from the bottom up, four bytes a pixel.
    atlas->texture = Make<UIBitmap>(texture->width(), texture->height());
    atlas->texture->MutablePixels() = texture->Pixels();
    atlas->texture->SetName(BaseName(picture));
    // Unlike the sprite fields, a "pixelSize" that is not a number is passed over without an
    // error, and the atlas keeps its default.
    if (auto size = doc.find("pixelSize"); size != doc.end() && size->is_number()) atlas->pixelSize = size->get<float>();
    if (auto sprites = doc.find("sprites"); sprites != doc.end()) {
        if (!sprites->is_array()) throw ContentError(fmt::format("{}: \"sprites\" must be a list", path));
        for (size_t i = 0; i < sprites->size(); ++i) {
            const auto& node = (*sprites)[i];
            const std::string where = fmt::format("{}: sprite {}", path, i);
            if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
                throw ContentError(where + ": a sprite is an object with a \"name\"");
            UISpriteData s;
            s.name = node["name"].get<std::string>();
            s.x = Int(node, "x", where);
            s.y = Int(node, "y", where);
            s.width = Int(node, "width", where);
            s.height = Int(node, "height", where);
            // The right and bottom edges may touch the picture's border: in a picture 256 wide, x
            // 200 with width 56 fits and width 57 throws. Empty rectangles pass, so a sprite that
            // leaves out its width or height loads with 0.
            if (s.x < 0 || s.y < 0 || s.width < 0 || s.height < 0 || s.x + s.width > texture->width() ||
                s.y + s.height > texture->height()) {
                throw ContentError(fmt::format("{} (\"{}\"): the rectangle leaves the {}x{} picture", where, s.name,
                                               texture->width(), texture->height()));
            }
            Sides(node, "border", where, s.borderLeft, s.borderRight, s.borderTop, s.borderBottom);
            Sides(node, "padding", where, s.paddingLeft, s.paddingRight, s.paddingTop, s.paddingBottom);
            atlas->spriteList.push_back(std::move(s));
        }
    }
    return atlas;
}

Ref<Asset> ReadBitmapFont(std::span<const uint8_t> bytes, AssetContext& context) {
    const std::string& path = context.CurrentPath();
    nlohmann::json doc = ParseObject(bytes, path, "a font");
    const std::string atlasPath = doc.value("atlas", "");
    // `found` holds the reference while `atlas` is only a raw pointer into it, until the font
    // takes its own below. An empty path, a failed lookup that gives null and an asset of another
    // kind all end as a null `atlas`, hence the single check.
    Ref<Asset> found = atlasPath.empty() ? Ref<Asset>() : context.Resolve(atlasPath);
    auto* atlas = dynamic_cast<UIAtlas*>(found.Get());
    if (!atlas) throw ContentError(fmt::format("{}: atlas \"{}\" is no atlas of this bundle", path, atlasPath));
    auto font = Make<UIBitmapFont>();
    font->SetName(BaseName(path));
    font->SetPath(path);
    font->atlas = Ref<UIAtlas>(atlas);
    font->spriteName = doc.value("sprite", "");
    // A font may leave out its sprite name, but a name that is given must exist in the atlas, so a
    // misspelt one fails while loading.
    if (!font->spriteName.empty() && !atlas->GetSprite(font->spriteName))
        throw ContentError(fmt::format("{}: atlas \"{}\" has no sprite \"{}\"", path, atlasPath, font->spriteName));
    font->size = Int(doc, "size", path);
    // Covers both a missing "size", which `Int` reads as 0, and a negative one; "baseOffset" has
    // no such floor and may be negative.
    if (font->size <= 0) font->size = 16;
    font->baseOffset = Int(doc, "baseOffset", path);
    if (auto glyphs = doc.find("glyphs"); glyphs != doc.end()) {
        if (!glyphs->is_object()) throw ContentError(fmt::format("{}: \"glyphs\" maps characters to glyphs", path));
        for (auto it = glyphs->begin(); it != glyphs->end(); ++it) {
            // Keys such as "" or "AB" give 0 and are refused below together with values that are
            // not objects.
            const char32_t ch = OnlyCharacter(it.key());
            const std::string where = fmt::format("{}: glyph \"{}\"", path, it.key());
            if (ch == 0 || !it.value().is_object()) throw ContentError(where + ": one character to an object");
            const auto& node = it.value();
            // Absent numbers become 0, so a blank can be given by its advance alone: {"advance":
            // 8} yields an empty rectangle that still moves the pen by 8.
            BitmapGlyph g;
            g.x = Int(node, "x", where);
            g.y = Int(node, "y", where);
            g.width = Int(node, "width", where);
            g.height = Int(node, "height", where);
            g.offsetX = Int(node, "offsetX", where);
            g.offsetY = Int(node, "offsetY", where);
            g.advance = Int(node, "advance", where);
            font->glyphs[ch] = g;
        }
    }
    return font;
}

}  // namespace

void RegisterToolkitAssetReaders() {
    AssetReader font = [](std::span<const uint8_t> bytes, AssetContext& context) -> Ref<Asset> {
        const std::string& path = context.CurrentPath();
        // The span only views the bytes, so the font is handed a vector of its own.
        auto font = UIDynamicFont::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
        font->SetName(BaseName(path));
        font->SetPath(path);
        return font;
    };
    for (const char* extension : {".ttf", ".otf", ".ttc"}) AssetReaders::Register(extension, font);
    AssetReaders::Register(".atlas", ReadAtlas);
    AssetReaders::Register(".font", ReadBitmapFont);
}

}  // namespace mavo
