// Pictures, shaders and materials read through the content readers from files on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/content/asset.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/runtime/files.h"
#include "scratch.h"

namespace mavo {
namespace {

namespace fs = std::filesystem;

// Loads assets straight from a folder: the path picks the reader, and the reader gets this context
// back so that it can resolve the files its asset refers to.
class FolderContext final : public AssetContext {
public:
    explicit FolderContext(fs::path root) : root_(std::move(root)) {}
    const std::string& CurrentPath() const override { return current; }
    // Gives an empty reference when the file cannot be read or no reader matches the path. Errors
    // inside a reader pass through to the caller.
    Ref<Asset> Resolve(std::string_view path) override {
        auto bytes = files::Read(root_ / std::string(path));
        const AssetReader* reader = AssetReaders::Find(path);
        if (!bytes || !reader) return {};
        // Readers may call Resolve again for their dependencies, so the outer path is put back
        // afterwards. While glow.material loads, for example, the current path becomes glow.shader
        // and then returns to the material.
        std::string saved = current;
        current = std::string(path);
        Ref<Asset> asset = (*reader)(*bytes, *this);
        current = saved;
        return asset;
    }
    std::string current;

private:
    fs::path root_;
};

// Registers the graphics readers and gives each test its own folder on disk, which is removed
// again at the end.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGraphicsAssetReaders();
        root = mavo::testing::ScratchFolder("graphics");
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(AssetsTest, SampleMediaPicturesDecodeThroughTheReaders) {
    // The script that draws the sample pictures lives in the source tree, so the test needs this
    // variable to find it.
    const char* source = std::getenv("MAVO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string command = "python3 " + (fs::path(source) / "tools/make_sample_media.py").string() + " " +
                          root.string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    FolderContext context(root);
    Ref<Asset> asset = context.Resolve("Texture/checker.png");
    auto* texture = dynamic_cast<Texture2D*>(asset.Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 64);
    // The top-left square is light; textures count rows from the bottom.
    Color topLeft = texture->GetPixel(0, 63);
    EXPECT_NEAR(topLeft.r, 220 / 255.0f, 1e-3f);
    // Eight pixels to the right, in the same top row, lies a square of the other colour.
    Color next = texture->GetPixel(8, 63);
    EXPECT_NEAR(next.b, 140 / 255.0f, 1e-3f);
}

TEST_F(AssetsTest, PngWrittenForScreenshotsReadsBackTheSame) {
    // Four pixels of four bytes each: red, green, blue and one with partial alpha.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    ASSERT_TRUE(GraphicsDevice::WritePng(root / "shot.png", 2, 2, rgba));
    auto bytes = files::Read(root / "shot.png");
    ASSERT_TRUE(bytes);
    auto texture = Texture2D::Decode(*bytes, "shot.png");
    // Written top down, stored bottom up: the first written row is the top one.
    EXPECT_EQ(texture->GetPixel(0, 1), Color::red());
    EXPECT_EQ(texture->GetPixel(1, 1), Color::green());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::blue());
    // A 4 by 4 picture needs 64 bytes and only 16 are given, so nothing may be read past the end.
    EXPECT_FALSE(GraphicsDevice::WritePng(root / "short.png", 4, 4, rgba)) << "too few pixels for the size";
}

TEST_F(AssetsTest, BrokenPictureIsANamedError) {
    files::Replace(root / "bad.png", std::string_view("not a picture"));
    FolderContext context(root);
    try {
        context.Resolve("bad.png");
        FAIL() << "expected an error";
    } catch (const ContentError& e) {
        // The message has to name the file, or a broken picture among many could not be found.
        EXPECT_NE(std::string(e.what()).find("bad.png"), std::string::npos) << e.what();
    }
}

TEST_F(AssetsTest, MaterialFileFindsItsBundleShaderAndTexture) {
    const char* shader = R"({"name": "Bundle/Glow", "queue": "Transparent",
        "properties": {"_Tint": {"type": "color", "default": [1, 1, 1, 1]}},
        "passes": [{"vertex": "void main() { gl_Position = vec4(0.0); }", "fragment": "void main() { mavo_FragColor = vec4(1.0); }"}]})";
    files::Replace(root / "fx/glow.shader", std::string_view(shader));
    // Sixteen bytes of 255 make a white 2 by 2 picture.
    std::vector<uint8_t> rgba(4 * 4, 255);
    GraphicsDevice::WritePng(root / "fx/glow.png", 2, 2, rgba);
    files::Replace(
        root / "fx/glow.material",
        std::string_view(
            R"({"shader": "fx/glow.shader", "properties": {"_MainTex": "fx/glow.png", "_Tint": [0, 1, 0]}})"));
    FolderContext context(root);
    // One call loads three files: the material is read first and brings in its shader and texture
    // by path.
    Ref<Asset> asset = context.Resolve("fx/glow.material");
    auto* material = dynamic_cast<Material*>(asset.Get());
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->name(), "Bundle/Glow");
    EXPECT_EQ(Shader::Find("Bundle/Glow"), material->shader()) << "a loaded shader joins the library";
    // The shader's "Transparent" queue reads as 3000, and the material takes it over because its
    // file sets none.
    EXPECT_EQ(material->renderQueue(), 3000);
    // The file gives only three numbers, so alpha is filled in as 1. Green also shows that the
    // material's value wins over the shader's white default.
    EXPECT_EQ(material->GetColor("_Tint"), Color(0, 1, 0, 1));
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 2);
}

}  // namespace
}  // namespace mavo
