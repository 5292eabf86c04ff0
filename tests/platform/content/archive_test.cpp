// Zip archives from memory, the script archive cipher, and the packer's command line.

#include "config/records/config_schemas.h"
#include "content_fixture.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/bundle_format.h"
#include "platform/content/script_archive_cipher.h"
#include "platform/content/text_asset.h"
#include "platform/content/zip_archive.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/text.h"

namespace mavo::testing {
namespace {

// Archives the way other tools write them: backslashes, a leading slash, a name twice,
// a name that climbs out of its folder.
Bytes PythonZip(const fs::path& folder) {
    // Needs python3 on the path. The script gets the output path as its first argument and
    // silences warnings, because zipfile warns when dup.txt is written a second time. Inside the
    // raw literal the doubled backslashes reach Python as they stand, and Python turns each pair
    // into one.
    fs::path script = folder / "make.py", out = folder / "made.zip";
    WriteFile(script, R"(import sys, zipfile, warnings
warnings.simplefilter("ignore")
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("UI\\Login\\LoginView.lua", "login")
    z.writestr("/main.lua", "main")
    z.writestr("dup.txt", "first")
    z.writestr("dup.txt", "second")
    z.writestr("folder/", "")
)");
    // An ASSERT can't be used in a function that returns a value. If Python fails, the missing
    // file becomes empty bytes, and the caller's own ASSERT stops the test there.
    EXPECT_EQ(std::system(("python3 " + script.string() + " " + out.string()).c_str()), 0);
    return files::Read(out).value_or(Bytes{});
}

TEST(ZipArchive, ToleratesBackslashesRepeatedNamesAndTrailingZeros) {
    fs::path folder = ScratchFolder("zip-tolerance");
    Bytes bytes = PythonZip(folder);
    ASSERT_FALSE(bytes.empty());
    Bytes padded = bytes;
    // A zip is found through the record at its end, so 13 extra zero bytes move that record away
    // from the last position. The padded copy has to read exactly like the plain one.
    padded.resize(padded.size() + 13, 0);
    for (const Bytes* archive : {&bytes, &padded}) {
        ZipArchive zip = ZipArchive::Open(*archive, "made.zip");
        std::vector<std::string> names;
        for (const auto& entry : zip.Entries()) names.push_back(entry.name);
        // Five entries were written and four names come back: backslashes become slashes, the
        // leading slash and the folder's trailing slash are gone, and dup.txt is listed once,
        // holding the data written last.
        EXPECT_EQ(names, (std::vector<std::string>{"UI/Login/LoginView.lua", "main.lua", "dup.txt", "folder"}));
        ASSERT_TRUE(zip.Find("dup.txt"));
        EXPECT_EQ(zip.Find("dup.txt")->data, (Bytes{'s', 'e', 'c', 'o', 'n', 'd'}));
        EXPECT_TRUE(zip.Find("folder")->isDirectory);
    }
    // Bytes(100, 7) is a hundred bytes of value 7, with no zip record in them. Both this and empty
    // input must throw rather than open as an archive without entries.
    EXPECT_THROW(ZipArchive::Open(Bytes(100, 7), "junk.zip"), ContentError);
    EXPECT_THROW(ZipArchive::Open(Bytes{}, "empty.zip"), ContentError);
}

TEST(ZipArchive, ExtractingNeverLeavesItsFolder) {
    fs::path folder = ScratchFolder("zip-extract");
    ZipWriter writer;
    writer.Add("a/b.txt", std::string_view("inside"));
    // The entry lies in a subfolder that doesn't exist yet, so extraction has to create both out
    // and out/a.
    ZipArchive::Open(writer.Finish(), "w").ExtractTo(folder / "out");
    EXPECT_EQ(files::ReadText(folder / "out" / "a" / "b.txt").value_or(""), "inside");

    fs::path script = folder / "evil.py";
    WriteFile(script, "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n    z.writestr('../escaped.txt', 'x')\n");
    ASSERT_EQ(std::system(("python3 " + script.string() + " " + (folder / "evil.zip").string()).c_str()), 0);
    ZipArchive evil = ZipArchive::Open(*files::Read(folder / "evil.zip"), "evil.zip");
    // Extracted into out, the name ../escaped.txt would land beside it in the scratch folder,
    // which is the path checked next. Catching the exception alone would not show that the file
    // was refused before it was written.
    EXPECT_THROW(evil.ExtractTo(folder / "out"), ContentError);
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
}

TEST(ScriptArchiveCipher, PadsToBlocksAndRoundTrips) {
    ScriptArchiveCipher cipher({0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210}, 0x9e3779b9);
    Bytes plain{'t', 'h', 'i', 'r', 't', 'e', 'e', 'n', ' ', 'b', 'y', 't', 'e'};
    // Encrypt works in place and may lengthen its argument, so the plain bytes are kept for the
    // comparisons below.
    Bytes data = plain;
    cipher.Encrypt(data);
    ASSERT_EQ(data.size(), 16u);
    // The 13 bytes fill one block of 8 and part of a second, which is padded up to 16. Only the
    // first block is compared, since it holds no padding and can differ only through enciphering.
    EXPECT_FALSE(std::equal(plain.begin(), plain.begin() + 8, data.begin()));
    // Blocks are independent: the same block enciphers the same wherever it stands.
    Bytes twice{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    cipher.Encrypt(twice);
    EXPECT_TRUE(std::equal(twice.begin(), twice.begin() + 8, twice.begin() + 8));
    // Another key gives other bytes.
    Bytes other = plain;
    ScriptArchiveCipher({1, 2, 3, 4}, 0x9e3779b9).Encrypt(other);
    EXPECT_NE(other, data);

    cipher.Decrypt(data);
    Bytes expected = plain;
    // Decrypt does not restore the original length: the three padding zeros stay at the end. Zip
    // archives survive this because their reader accepts trailing zeros.
    expected.resize(16, 0);
    EXPECT_EQ(data, expected);

    Bytes oneLeft = expected;
    cipher.Encrypt(oneLeft);
    // A length of 17 is two blocks and one byte over. That single byte passes through Decrypt
    // unchanged, while the 11 bytes below, one block and three over, are refused.
    oneLeft.push_back(0xAB);
    cipher.Decrypt(oneLeft);
    EXPECT_EQ(oneLeft.back(), 0xAB);
    Bytes partial(11, 0);
    EXPECT_THROW(cipher.Decrypt(partial), ContentError);
}

TEST(Packer, PacksScriptsEncipheredAndCopiesTheRest) {
    fs::path root = ScratchFolder("packer-scripts");
    fs::path source = root / "src";
    // The key and delta given here must match those passed to the cipher further down, or the
    // script archive will not decipher into a zip.
    WriteFile(source / "settings.json", R"({"cipherKey": [1, 2, 3, 4], "cipherDelta": 2654435769, "name": "game"})");
    WriteFile(source / "Lua" / "Main.lua", "print('main')");
    WriteFile(source / "Lua" / "UI" / "Login.lua", "return {}");
    WriteFile(source / "Video" / "intro.mp4", "not really a video");
    std::string output;
    ASSERT_EQ(RunPacker("package " + source.string() + " -o " + (root / "out").string(), &output), 0) << output;

    // The whole Lua folder becomes this one file, with entry names relative to that folder, so
    // Lua/UI/Login.lua is found as UI/Login.lua.
    Bytes scripts = *files::Read(root / "out" / "Lua.txt");
    EXPECT_EQ(scripts.size() % 8, 0u);
    ScriptArchiveCipher({1, 2, 3, 4}, 2654435769u).Decrypt(scripts);
    // Entries carry a fixed time stamp (1 January 1980), not the time of packing.
    EXPECT_EQ(Bytes(scripts.begin() + 10, scripts.begin() + 14), (Bytes{0, 0, 0x21, 0}));
    ZipArchive zip = ZipArchive::Open(scripts, "Lua.txt");
    ASSERT_TRUE(zip.Find("Main.lua"));
    EXPECT_EQ(std::string(zip.Find("Main.lua")->data.begin(), zip.Find("Main.lua")->data.end()), "print('main')");
    EXPECT_TRUE(zip.Find("UI/Login.lua"));
    EXPECT_EQ(files::ReadText(root / "out" / "Video" / "intro.mp4").value_or(""), "not really a video");

    // A package with a version and a root is an online one: its settings say so, it carries
    // its version records, and its downloadable files go under their cache names.
    ASSERT_EQ(RunPacker("package " + source.string() + " -o " + (root / "versioned").string() + " --version 3 --root http://res.test/game", &output), 0)
        << output;
    std::string settings = files::ReadText(root / "versioned" / "settings.json").value_or("");
    EXPECT_NE(settings.find("\"resourceRoot\": \"http://res.test/game\""), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"resourceVersion\": 3"), std::string::npos) << settings;
    EXPECT_TRUE(files::Exists(root / "versioned" / "appVersion.dat"));
    EXPECT_TRUE(files::Exists(root / "versioned" / "version.dat"));
    // In the versioned package the video is no longer under its source path. Its name is the
    // upper-case MD5 of its contents plus the old extension, so changed contents would give a new
    // name.
    EXPECT_FALSE(files::Exists(root / "versioned" / "Video" / "intro.mp4"));
    EXPECT_TRUE(files::Exists(root / "versioned" / (text::ToUpper(crypto::Md5Hex(std::string_view("not really a video"))) + ".mp4")));

    // Packing again replaces the package it made, with the same bytes for unchanged sources.
    ASSERT_EQ(RunPacker("package " + source.string() + " -o " + (root / "again").string()), 0);
    // This equality depends on the fixed time stamp: a packing time in the headers would change
    // the enciphered bytes from run to run.
    EXPECT_EQ(files::Read(root / "again" / "Lua.txt"), files::Read(root / "out" / "Lua.txt"));
    // The target already holds the first package and is accepted, whereas a folder with foreign
    // files is refused, as the refusals test below shows.
    EXPECT_EQ(RunPacker("package " + source.string() + " -o " + (root / "out").string()), 0);
}

TEST(Packer, EncodesRecordSourcesAgainstTheConfigurationSchemas) {
    fs::path root = ScratchFolder("packer-records");
    fs::path source = root / "src";
    WriteFile(source / "Conf" / "EffectInfo.textproto", "dataList { id: 7 }\ndataList { id: 8 }\n");
    WriteFile(source / "Conf" / "module.textproto", "list { moduleName: \"Login\" urlsList: \"UI/Login.mavo3d\" }\n");
    // The comment line at the top names the message type for a file called Effects. The result is
    // decoded below as DB_EffectInfo, the same type EffectInfo.textproto gets without such a line.
    WriteFile(source / "Conf" / "Effects.textproto", "# proto-message: DB_EffectInfo\ndataList { id: 9 }\n");
    WriteFile(source / "Map" / "data" / "town.textproto", "mapName: \"town\"\ndepend_list: \"texture/town\"\n");
    std::string output;
    ASSERT_EQ(RunPacker("package " + source.string() + " -o " + (root / "out").string(), &output), 0) << output;

    // The tables under Conf are gathered into one zip that opens without deciphering, and each
    // entry is named after its source without the extension. The map record instead becomes a file
    // of its own, read further down.
    ZipArchive tables = ZipArchive::Open(*files::Read(root / "out" / "Conf" / "data.txt"), "data.txt");
    auto decode = [](const char* type, const Bytes& bytes) { return Record::Decode(*ConfigSchemas().Find(type), bytes); };
    ASSERT_TRUE(tables.Find("EffectInfo"));
    auto effects = decode("ConfigData.DB_EffectInfo", tables.Find("EffectInfo")->data);
    // The count must stop the test on failure, because the next line reads the second element.
    ASSERT_EQ(effects->GetList("dataList").Count(), 2);
    EXPECT_EQ(effects->GetList("dataList").At(1).GetInt("id"), 8);
    auto modules = decode("ConfigData.DBModuleInfo", tables.Find("module")->data);
    EXPECT_EQ(modules->GetList("list").At(0).GetText("moduleName"), "Login");
    EXPECT_EQ(decode("ConfigData.DB_EffectInfo", tables.Find("Effects")->data)->GetList("dataList").At(0).GetInt("id"), 9);
    auto town = decode("ConfigData.DB_MapConfig", *files::Read(root / "out" / "Map" / "data" / "town.txt"));
    EXPECT_EQ(town->GetText("mapName"), "town");
    EXPECT_FALSE(fs::exists(root / "out" / "Conf" / "EffectInfo.textproto"));
}

TEST(Packer, ScramblesBundlesWhenTheSettingsAskForIt) {
    fs::path root = ScratchFolder("packer-scramble");
    std::string noise;
    // A fixed seed and wrapping 32-bit arithmetic give the same 6000 letters on every run. The
    // first x, 9, shifts down to 0 and gives 'a'; the next, 1341714958, shifts to 20472, which is
    // 10 modulo 26 and gives 'k'. Text without repeats compresses poorly, so this bundle stays far
    // larger than the small one.
    for (uint32_t x = 9; noise.size() < 6000; x = x * 1103515245u + 12345u) noise.push_back(static_cast<char>('a' + (x >> 16) % 26));
    WriteFile(root / "src" / "settings.json", R"({"assetBundleEncrypt": true})");
    WriteFile(root / "src" / "Big.mavo3d" / "noise.txt", noise);
    WriteFile(root / "src" / "Small.mavo3d" / "a.txt", "short");
    std::string output;
    ASSERT_EQ(RunPacker("package " + (root / "src").string() + " -o " + (root / "out").string(), &output), 0) << output;
    EXPECT_TRUE(bundle_format::HasMarker(*files::Read(root / "out" / "Big.mavo3d")));
    ASSERT_EQ(RunPacker("package " + (root / "src").string() + " -o " + (root / "again").string(), &output), 0) << output;
    // Scrambling has to be repeatable too: two packs of the same source must give identical bytes.
    EXPECT_EQ(files::Read(root / "again" / "Big.mavo3d"), files::Read(root / "out" / "Big.mavo3d"));
    // The setting covers both bundles, yet the small one is still expected to show the ordinary
    // bundle header. The loads below take either kind through the same call, with nothing said
    // about scrambling.
    EXPECT_TRUE(bundle_format::HasHeader(*files::Read(root / "out" / "Small.mavo3d")));
    EXPECT_EQ(AssetBundle::LoadFromFile(root / "out" / "Big.mavo3d")->LoadAsset<TextAsset>("noise")->text(), noise);
    EXPECT_EQ(AssetBundle::LoadFromFile(root / "out" / "Small.mavo3d")->LoadAsset<TextAsset>("a")->text(), "short");
}

TEST(Packer, RefusesWhatItCannotDo) {
    fs::path root = ScratchFolder("packer-refusals");
    // This source has scripts but no settings.json, hence no key to encipher them with, which is
    // the fault the first case expects.
    WriteFile(root / "src" / "Lua" / "Main.lua", "return 1");
    WriteFile(root / "keep" / "precious.txt", "mine");
    WriteFile(root / "conf" / "Conf" / "EffectInfo.textproto", "dataList { id: 7 }\ndataList { id: \"seven\" }\n");
    const std::string settings = R"({"cipherKey": [1, 2, 3, 4], "cipherDelta": 5, "layers": {"9": "Ground"}})";
    // One fault each; a package that holds only the rest packs (the last case).
    auto content = [&](const std::string& name, const std::string& file, const std::string& text) {
        fs::path source = root / name;
        WriteFile(source / "settings.json", settings);
        WriteFile(source / "Lua" / "Main.lua", "return 1");
        WriteFile(source / "Boot.scene",
                  R"({"roots": [{"name": "UI Root", "children": [{"name": "Camera", "components": [{"type": "Engine.Camera"}]}]}]})");
        WriteFile(source / "UI" / "Home.mavo3d" / "Home.prefab",
                  R"({"name": "Home", "children": [{"name": "Title", "layer": "Ground",
                  "components": [{"type": "UILabel", "fields": {"fontSize": 40, "font": "Fonts/Main"}}]}]})");
        // This write comes last so that it can replace one of the good files above when the path
        // is the same. With an empty name the source stays free of faults.
        if (!file.empty()) WriteFile(source / file, text);
        return source;
    };
    // All these packs share one output folder. The faultless source is packed into it first, so
    // the later cases meet an existing package and can't be refused merely for their target.
    auto pack = [&](const fs::path& source) { return "package " + source.string() + " -o " + (root / "out-bad").string(); };
    // Lua reads oops as the start of an assignment and fails at the word after it, on the third
    // line, which is the line number the message must carry.
    fs::path badScript = content("script", "Lua/demo.lua", "local a = 1\nlocal b = 2\noops here\n");
    fs::path badScene = content("scene", "Boot.scene",
                                R"({"roots": [{"name": "UI Root", "children": [{"name": "Camera", "components": [{"type": "Engine.Camra"}]}]}]})");
    auto home = [](const std::string& component) {
        return R"({"name": "Home", "children": [{"name": "Title", "layer": "Ground", "components": [)" + component + "]}]}";
    };
    fs::path badField = content("field", "UI/Home.mavo3d/Home.prefab", home(R"({"type": "UILabel", "fields": {"fontSise": 40}})"));
    fs::path badValue = content("value", "UI/Home.mavo3d/Home.prefab", home(R"({"type": "UILabel", "fields": {"fontSize": "big"}})"));
    // Ground is a layer only because the shared settings define it, so the misspelt name matches
    // nothing there.
    fs::path badLayer = content("layer", "UI/Home.mavo3d/Home.prefab",
                                R"({"name": "Home", "children": [{"name": "Title", "layer": "Grund"}]})");
    // The stray closing brace is the 16th character of the second line, which is where the
    // expected position 2:16 comes from, both counted from 1.
    fs::path badJson = content("json", "UI/Home.mavo3d/Home.prefab", "{\"name\": \"Home\",\n  \"children\": [}\n");
    std::string fine;
    EXPECT_EQ(RunPacker(pack(content("fine", "", "")), &fine), 0) << fine;
    // Status 1 means the packer understood the command but refused the job; status 2 means the
    // command line itself was wrong, such as a missing SRC or an unknown command. The message
    // needs only to occur somewhere in the output, so an empty one matches anything.
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    // Scene errors give the node path from the root object, as in UI Root/Camera, while prefab
    // errors leave out the prefab's own root and say Title, not Home/Title.
    const Case cases[] = {
        {"package " + (root / "src").string() + " -o " + (root / "out").string(), 1, "cipherKey"},
        {"package " + (root / "src").string() + " -o " + (root / "keep").string(), 1, "not a package folder"},
        {"package " + (root / "conf").string() + " -o " + (root / "out2").string(), 1, "EffectInfo.textproto: ConfigData.DB_EffectInfo: line 2"},
        {"release " + (root / "src").string() + " -o " + (root / "tree").string() + " --version 0 --root http://x", 1,
         "--version must be a positive"},
        {"package -o " + (root / "out3").string(), 2, "SRC"},
        // Scripts and templates that the game could not read stop the pack, naming the place.
        {pack(badScript), 1, "demo.lua:3: '=' expected near 'here'"},
        {pack(badScene), 1, "Boot.scene: node \"UI Root/Camera\": unknown component type \"Engine.Camra\""},
        {pack(badField), 1,
         "Home.prefab: node \"Title\": component \"UILabel\": field \"fontSise\": UILabel has no such field"},
        {pack(badValue), 1, "Home.prefab: node \"Title\": component \"UILabel\": field \"fontSize\": expected a whole number"},
        {pack(badLayer), 1, "Home.prefab: node \"Title\": unknown layer \"Grund\""},
        {pack(badJson), 1, "Home.prefab:2:16: not valid JSON"},
        {"unpack", 2, ""},
    };
    for (const auto& c : cases) {
        std::string output;
        // EXPECT lets the remaining cases run after a failure, and the arguments are printed to
        // tell which case it was.
        EXPECT_EQ(RunPacker(c.arguments, &output), c.status) << c.arguments << "\n" << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.arguments << "\n" << output;
    }
    // Checked after all the cases, since refusing a folder is of little use if its contents were
    // cleared first.
    EXPECT_EQ(files::ReadText(root / "keep" / "precious.txt").value_or(""), "mine");
}

}  // namespace
}  // namespace mavo::testing
