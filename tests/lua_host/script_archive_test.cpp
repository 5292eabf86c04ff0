// The script archive as the packer makes it: deciphered, unzipped and looked up by path.

#include <random>

#include "lua_host/custom_lua_loader.h"
#include "lua_host/encrypt_util.h"
#include "lua_host/lua_host_links.h"
#include "lua_host_fixture.h"
#include "platform/content/asset.h"
#include "platform/runtime/settings.h"

namespace mavo::test {
namespace {

using ScriptArchiveTest = LuaHostTest;

// A missing entry becomes a visible marker, so a failed look-up cannot be mistaken for an empty
// script.
std::string Text(const Bytes* bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST_F(ScriptArchiveTest, PackedScriptsAreFoundByLowerCasedPath) {
    // Each script is a comment naming itself, so the packer's compile check passes it.
    std::string large = "--" + std::string(600000, 'x');
    // The names mix upper case, folders and an inner dot. "config.txt.lua" is there because a
    // request for "config.txt" must still gain ".lua" although it seems to have an extension.
    Bytes archive = PackScripts({{"UI/Login/LoginView.lua", "--login"},
                                 {"common/util.lua", "--util"},
                                 {"System/tools.lua", "--tools"},
                                 {"config.txt.lua", "--config"},
                                 {"Big.lua", large}},
                                "lookup");
    bool disposed = false;
    // The loader gets a pointer into the local archive, so the archive must stay alive until
    // DecodeLuaZip returns. Item names other than "Lua.txt" yield null.
    LuaHostLinks::loadedData = [&](std::string_view item) -> const Bytes* { return item == "Lua.txt" ? &archive : nullptr; };
    LuaHostLinks::disposeData = [&](std::string_view item) { disposed = item == "Lua.txt"; };
    CustomLuaLoader loader;
    // Constructing a loader is enough to make it the shared instance.
    EXPECT_EQ(CustomLuaLoader::instance(), &loader);
    loader.DecodeLuaZip();
    EXPECT_TRUE(disposed) << "the archive item is released once unpacked";

    struct Case {
        const char* request;
        const char* found;
    };
    // Requests are lower-cased, lose a leading "../" and gain ".lua" if it is absent. A bare
    // "tools" also reaches System/tools.lua. Backslashes are converted in entry names but not in
    // requests, hence the last case finds nothing.
    const Case cases[] = {
        {"ui/login/loginview", "--login"}, {"UI/Login/LoginView.lua", "--login"}, {"../common/util", "--util"},
        {"tools", "--tools"},              {"../tools", "--tools"},               {"config.txt", "--config"},
        {"UI\\Login\\LoginView", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(loader.ReadFile(c.request)), c.found) << c.request;
    // The entry is 600002 bytes long, two dashes and 600000 letters, so a size match means that no
    // chunk was lost while unzipping.
    EXPECT_EQ(Text(loader.LoadLuaFileBytes("big.lua")).size(), large.size()) << "an entry above the read buffer";
    EXPECT_EQ(Text(loader.LoadPBFile("COMMON/UTIL.LUA")), "--util");
    EXPECT_EQ(loader.FindFileError("x/y"), "no find luaFile x/y");
    loader.luaRootPath = "root/";
    // Both occurrences of the root are removed from the message, not just the leading one.
    EXPECT_EQ(loader.FindFileError("root/x/root/y"), "no find luaFile x/y");
}

TEST_F(ScriptArchiveTest, EntryNamesAreNormalised) {
    struct Case {
        const char* name;
        const char* stored;
    };
    // Backslashes turn into slashes and a leading slash is dropped, while a trailing slash stays.
    const Case cases[] = {{"UI\\Login\\LoginView.lua", "ui/login/loginview.lua"}, {"/main.lua", "main.lua"}, {"A/B/", "a/b/"}};
    for (const auto& c : cases) EXPECT_EQ(CustomLuaLoader::NormaliseName(c.name), c.stored);
}

TEST_F(ScriptArchiveTest, CipherPadsAndKeepsThePadding) {
    Bytes text = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm'};
    Bytes data = text;
    EncryptUtil::Encrypt(data);
    // Thirteen bytes are padded to 16, and the three added zeros are still there after decryption,
    // so whoever reads the result must tolerate a zero tail.
    ASSERT_EQ(data.size(), 16u);
    EXPECT_NE(Bytes(data.begin(), data.begin() + 13), text);
    EncryptUtil::Decrypt(data, 0);
    Bytes expected = text;
    expected.insert(expected.end(), 3, 0);
    EXPECT_EQ(data, expected);

    // Another key cannot read the archive: the settings are the shared key.
    Bytes archive = PackScripts({{"Main.lua", "return 1"}}, "key");
    // The archive was packed under the earlier settings. Changing one value afterwards is enough
    // to make decoding throw, because the key is read when decoding.
    Settings::Instance().Set("cipherDelta", Value(int64_t{12345}));
    CustomLuaLoader loader;
    EXPECT_THROW(loader.DecodeLuaZip(archive), ContentError);
    Settings::Instance().Clear();
    EXPECT_THROW(loader.DecodeLuaZip(archive), ContentError) << "no key in the settings";
}

// Seeded mutations of a packed archive: each either unpacks or throws; none crashes.
TEST_F(ScriptArchiveTest, MutatedArchivesGiveErrorsOnly) {
    Bytes archive = PackScripts({{"Main.lua", "print('main')"}, {"a/b.lua", "--" + std::string(3000, 'q')}}, "mutate");
    std::mt19937 random(1228);
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
        Bytes bytes = archive;
        for (int e = 0, edits = 1 + static_cast<int>(random() % 3); e < edits; ++e) {
            size_t at = random() % bytes.size();
            if (random() % 4 == 0) {
                bytes.resize(at);
            } else {
                // The mask lies between 1 and 255, so this edit really changes the byte it hits.
                bytes[at] ^= static_cast<uint8_t>(1 + random() % 255);
            }
            // Truncating at offset 0 empties the buffer, and the next pass would then take a
            // remainder by zero.
            if (bytes.empty()) break;
        }
        // A new loader for each mutant keeps entries of an earlier archive out of the result.
        CustomLuaLoader loader;
        try {
            loader.DecodeLuaZip(bytes);
        } catch (const ContentError&) {
            ++failures;
        }
    }
    // At least one mutant must be rejected, otherwise the edits would not be reaching anything the
    // decoder checks.
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace mavo::test
