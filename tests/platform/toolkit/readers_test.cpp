// Atlases and bitmap fonts read from bundle files, and the errors that name a broken one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/zip_archive.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/graphics/graphics_device.h"
#include "platform/toolkit/toolkit_types.h"
#include "platform/toolkit/ui_font.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

// A 4 x 2 picture: the top row red, the bottom row green.
std::string Picture() {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {255, 0, 0, 255});
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {0, 255, 0, 255});
    // The picture takes a detour through a scratch file because WritePng writes to a path, while
    // the bundle needs the bytes; the file is removed once read.
    const auto path = mavo::testing::ProcessScratch() / "atlas.png";
    EXPECT_TRUE(GraphicsDevice::WritePng(path, 4, 2, rgba));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Packs the files into a zip, wraps it as a bundle and opens that from memory, so a test goes
// through lookup by path and the registered readers. Registration comes first, so no test depends
// on another having done it.
Ref<AssetBundle> BundleOf(std::initializer_list<std::pair<const char*, std::string>> files) {
    RegisterGraphicsAssetReaders();
    RegisterToolkitAssetReaders();
    ZipWriter zip;
    for (const auto& [name, bytes] : files) zip.Add(name, bytes);
    return AssetBundle::LoadFromMemory(bundle_format::Compose(zip.Finish()), "ui.mavo3d");
}

// The second number of padding is the right side: [0, 1, 0, 0] is read back as paddingRight 1. The
// texture is named by its full bundle path, while the font below names its atlas relative to its
// own folder.
const char* kAtlas = R"({"texture": "ui/common.png", "pixelSize": 2, "sprites": [
    {"name": "top", "x": 0, "y": 0, "width": 4, "height": 1, "border": [1, 1, 0, 0]},
    {"name": "digits", "x": 2, "y": 0, "width": 2, "height": 2, "padding": [0, 1, 0, 0]}]})";

TEST(ToolkitReaders, AnAtlasAndABitmapFontReadFromTheirFiles) {
    auto bundle = BundleOf({{"ui/common.png", Picture()},
                            {"ui/common.atlas", kAtlas},
                            {"ui/digits.font", R"({"atlas": "common.atlas", "sprite": "digits", "size": 2,
                                "glyphs": {"1": {"x": 0, "y": 1, "width": 1, "height": 1, "advance": 1},
                                           "中": {"x": 1, "y": 0, "width": 1, "height": 2, "advance": 2}}})"}});
    auto atlas = bundle->LoadAsset<UIAtlas>("ui/common.atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "common");
    EXPECT_FLOAT_EQ(atlas->pixelSize, 2);
    ASSERT_EQ(atlas->spriteList.size(), 2u);
    const UISpriteData* top = atlas->GetSprite("top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->width, 4);
    EXPECT_EQ(top->borderLeft, 1);
    EXPECT_EQ(atlas->GetSprite("digits")->paddingRight, 1);
    // The picture's rows arrive as the texture keeps them: the top row is the last one.
    ASSERT_TRUE(atlas->texture);
    EXPECT_EQ(atlas->texture->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(atlas->texture->GetPixel(0, 0), Color(0, 1, 0, 1));

    auto font = bundle->LoadAsset<UIBitmapFont>("ui/digits.font");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->atlas.Get(), atlas.Get()) << "the bundle's own atlas, not a copy";
    GlyphInfo glyph;
    // The font's design size is 2 and 4 is asked for, so the stored advance of 2 doubles.
    ASSERT_TRUE(font->GetGlyph(U'中', 4, FontStyle::Normal, glyph));
    EXPECT_FLOAT_EQ(glyph.advance, 4) << "advances scale with the asked size";
    EXPECT_TRUE(font->GetGlyph(U'1', 2, FontStyle::Normal, glyph));
    // A character the font does not list is reported by false, not by an exception.
    EXPECT_FALSE(font->GetGlyph(U'2', 2, FontStyle::Normal, glyph));
}

TEST(ToolkitReaders, BrokenFilesNameTheFileAndWhatIsWrong) {
    // One broken file per case, with the words its error must contain. The bundle also holds a
    // valid picture and atlas, so the error comes from the case's own fault: a sprite 5 wide, for
    // instance, leaves a picture that is 4 wide.
    struct Case {
        const char* file;
        std::string text;
        const char* part;
    } cases[] = {
        {"ui/a.atlas", "[1]", "one JSON object"},
        {"ui/a.atlas", R"({"texture": "ui/none.png"})", "none.png"},
        {"ui/a.atlas", R"({"texture": "ui/common.png", "sprites": [{"name": "x", "width": 5, "height": 1}]})",
         "leaves the 4x2 picture"},
        {"ui/a.atlas", R"({"texture": "ui/common.png", "sprites": [{"name": "x", "border": [1, 2]}]})",
         "four whole numbers"},
        {"ui/a.font", R"({"atlas": "common.png"})", "no atlas"},
        {"ui/a.font", R"({"atlas": "common.atlas", "sprite": "missing"})", "no sprite \"missing\""},
        {"ui/a.font", R"({"atlas": "common.atlas", "glyphs": {"ab": {}}})", "one character"},
    };
    for (const Case& c : cases) {
        auto bundle = BundleOf({{"ui/common.png", Picture()}, {"ui/common.atlas", kAtlas}, {c.file, c.text}});
        try {
            // Loading has to throw; coming back normally is the failure, reported with the case's
            // text.
            bundle->LoadAsset(c.file);
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            // The message must name the file that was asked for as well as the fault, also when
            // the fault is a reference to something else.
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace mavo::testing
