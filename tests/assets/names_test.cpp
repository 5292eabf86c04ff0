// Item names, the bundle scramble's face, and the shader bundle.

#include "assets/asset_bundle_encrypt.h"
#include "assets/url_manager.h"
#include "assets_fixture.h"
#include "platform/content/bundle_format.h"
#include "platform/content/prefab.h"

#include <random>

namespace mavo::testing {
namespace {

// Most builders add both folder and extension. GetMapDependFile takes a name that may already
// carry its extension and adds just the folder, so "dep" stays without one. The letter case of the
// folders differs between builders and is compared exactly.
TEST(UrlManagerTest, EachKindHasItsFolderAndExtension) {
    struct Case {
        std::string built, expected;
    } cases[] = {
        {UrlManager::getModuleConfigUrl("m"), "conf/m.xml"},
        {UrlManager::GetSkillMovieUrl("s"), "Video/Skill/s.mp4"},
        {UrlManager::GetStoryMovieUrl("s"), "Video/Story/s.mp4"},
        {UrlManager::GetSoundUrl("k"), "Sound/k.mavo3d"},
        {UrlManager::GetBattleSoundUrl("k"), "Sound/Battle/k.mavo3d"},
        {UrlManager::GetMapFile("m"), "Map/m.mavo3d"},
        {UrlManager::GetMapConfig("m"), "Map/data/m.txt"},
        {UrlManager::GetMapDependFile("dep.mavo3d"), "Map/dep.mavo3d"},
        {UrlManager::GetMapDependFile("dep"), "Map/dep"},
        {UrlManager::GetMiniMapUrl("n"), "Texture/MiniMap/n.mavo3d"},
        {UrlManager::GetIllustratedTexture("n"), "Texture/IllustratedTexture/n.mavo3d"},
        {UrlManager::GetAniPath("k"), "AvatarRes/Clips/Clip_k.mavo3d"},
        {UrlManager::GetBodyPath("k"), "AvatarRes/Model/Model_k.mavo3d"},
        {UrlManager::GetAvatarCellPath("k"), "AvatarRes/Cell/k.mavo3d"},
        {UrlManager::GetWingPath("k"), "anidata/part/wing/k.mavo3d"},
        {UrlManager::GetWeaponPath("k"), "anidata/part/weapon/k.mavo3d"},
        {UrlManager::GetMountsPath("k"), "avatarres/mounts/k.mavo3d"},
        {UrlManager::GetMonsterPath("k"), "AvatarRes/Monster/k.mavo3d"},
        {UrlManager::GetNpcPath("k"), "anidata/npc/k.mavo3d"},
        {UrlManager::getConfigDataUrl("c"), "conf/c"},
        {UrlManager::GetEffectPath("k"), "Effect/k.mavo3d"},
        {UrlManager::GetPilotPath("n"), "Texture/Pilot/n.mavo3d"},
        {UrlManager::GetStagePath("n"), "Texture/Stage/n.mavo3d"},
        {UrlManager::GetLoadingTexturePath("n"), "Texture/Loading/n.mavo3d"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The extension runs from the first dot of the whole path, in lower case. A dot in a folder name
// counts as well, so Map/v1.2/Town.mavo3d gives ".2/town.mavo3d", and a name without a dot gives
// an empty text.
TEST(LoaderKindTest, TheKindFollowsTheFirstDot) {
    struct Case {
        const char* name;
        const char* extension;
    } cases[] = {{"UI/ModuleUI/LoadingUI.bundle.mavo3d", ".bundle.mavo3d"},
                 {"Conf/data.txt", ".txt"},
                 {"Map/v1.2/Town.mavo3d", ".2/town.mavo3d"},
                 {"Lua", ""}};
    for (const Case& c : cases) EXPECT_EQ(LoaderTools::GetFileExtension(c.name), c.extension) << c.name;
    // The file name drops the folders and then stops at the first dot, so "a" belongs to the
    // extension and not to the name.
    EXPECT_EQ(AssetBundleLoader::GetFileName("Effect/Fire.a.mavo3d"), "Fire");
}

// The sizes stand on both sides of the limit of 2048 bytes: 2047 is returned unchanged, while 2048
// and 5000 are scrambled. Unscrambling has to give back the plain bytes in all three cases,
// including the short one that was left as it was.
TEST(AssetBundleEncryptTest, ScramblingRoundTripsAndShortFilesPass) {
    for (size_t size : {size_t(2047), size_t(2048), size_t(5000)}) {
        Bytes plain(size);
        // The pattern wraps at 256, for example byte 1000 is 7003 modulo 256, which is 91.
        // Neighbouring bytes differ, so moved or altered data shows up in the comparison.
        for (size_t i = 0; i < size; ++i) plain[i] = static_cast<uint8_t>(i * 7 + 3);
        // The data is given the head of a plain bundle, the part in whose place a scrambled file
        // shows HarlHead.
        std::copy(AssetBundleEncrypt::AssetHead().begin(), AssetBundleEncrypt::AssetHead().end(), plain.begin());
        Bytes scrambled = AssetBundleEncrypt::EncryptAssetCopy(plain);
        if (size < 2048) {
            EXPECT_EQ(scrambled, plain);
        } else {
            EXPECT_NE(scrambled, plain);
            EXPECT_TRUE(std::equal(AssetBundleEncrypt::HarlHead().begin(), AssetBundleEncrypt::HarlHead().end(),
                                   scrambled.begin()));
        }
        EXPECT_EQ(AssetBundleEncrypt::UnEncryptAsset(scrambled), plain) << size;
    }
}

// Gives the shader tests the asset fixture under a suite name of their own.
class ShaderBundleTest : public AssetsTest {};

// ReadyShaders may be called at any stage of start-up. Without a loader, without the cached item
// or after a failed load it leaves bundle empty, and LoadShader then returns an empty reference
// instead of throwing.
TEST_F(ShaderBundleTest, OnlyACachedBundleBecomesTheShaderBundle) {
    ShaderManager& shaders = ShaderManager::instance();
    EXPECT_NE(shaders.property_Color, shaders.property_TintColor);
    shaders.ReadyShaders();  // no loader yet
    EXPECT_FALSE(shaders.bundle);
    GameLoader& loader = PackedLoader();
    shaders.ReadyShaders();  // not cached
    EXPECT_FALSE(shaders.bundle);
    // Cached as something else: its bytes.
    loader.dic_loader[".mavo3d"] = LoaderKind::Of<UniversalLoader>("UniversalLoader");
    // This replaces the packed file after packing, so the loader meets content that cannot be
    // opened as a bundle and reports an error.
    Write(package / "Shader" / "S_Common.mavo3d", "not a bundle");
    Heard heard;
    loader.Load("Shader/S_Common.mavo3d", heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.events, std::vector<std::string>{"error"});
    shaders.ReadyShaders();
    EXPECT_FALSE(shaders.bundle);
    EXPECT_FALSE(shaders.LoadShader("No/Such", "Lit"));
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(ShaderBundleTest, ScrambledBundlesOpenInTheScrambledForm) {
    // Random bytes hardly compress, so the packed bundle stays above 2048 bytes. A smaller file
    // would pass through the scramble unchanged and the test would prove nothing. The fixed seed
    // gives the same bytes on each run.
    Bytes noise(6000);
    std::mt19937 random(7);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    Write(root / "src" / "Big" / "Noise.mavo3d" / "filler.bin", noise);
    Write(root / "src" / "Big" / "Noise.mavo3d" / "Noise.prefab", PrefabText("Noise"));
    ASSERT_EQ(Pack(root / "src", package), 0);
    Bytes bundle = *files::Read(package / "Big" / "Noise.mavo3d");
    ASSERT_GE(bundle.size(), 2048u);
    // The scrambled copy goes straight into the package under a new name, beside the plain bundle
    // it was made from.
    Write(package / "Big" / "Scrambled.mavo3d", AssetBundleEncrypt::EncryptAssetCopy(bundle));
    GameLoader& loader = MakeLoader(package.string() + "/");
    // The loader has to expect scrambled files before the request is made.
    GameVars::isAssetBundleEncrypt = true;
    Heard heard;
    loader.Load("Big/Scrambled.mavo3d", heard.Complete(), {}, {}, heard.Error());
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.events, std::vector<std::string>{"complete"});
    // No asset is named like the file, so the bundle itself is cached.
    Ref<Prefab> noiseTemplate = AssetsManager::LoadPrefab("Big/Scrambled.mavo3d", "Noise");
    ASSERT_TRUE(noiseTemplate);
    EXPECT_EQ(noiseTemplate->RootName(), "Noise");
}

}  // namespace
}  // namespace mavo::testing
