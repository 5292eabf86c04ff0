// The loader over HTTP on loopback, driven from a Lua script, and fed damaged bundles.

#include <random>

#include "assets/asset_container.h"
#include "assets_fixture.h"
#include "file_server.h"
#include "platform/content/prefab.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

class RemoteLoaderTest : public AssetsTest {};

TEST_F(RemoteLoaderTest, ItemsArriveOverHttpAndAMissingOneFailsAlone) {
    PackedLoader();
    FileServer server(package);
    GameLoader& loader = *GameVars::loader;
    // Set before Load, so that the four names below are asked of the loopback server, which serves
    // the package folder.
    loader.BaseUrl = server.Url("/");
    Heard heard;
    loader.Load(std::vector<std::string>{"UI/Hero.mavo3d", "UI/Panels.bundle.mavo3d", "Conf/data.txt", "Nope.txt"},
                heard.Complete(), {}, {}, heard.Error(), 0, 1);
    // Asserted rather than expected, because the checks below read what the finished load has left
    // in the loader.
    ASSERT_TRUE(PumpUntil([&] { return heard.finished; }));
    EXPECT_EQ(heard.failed, std::vector<std::string>{"Nope.txt"});
    EXPECT_TRUE(loader.GetData_Obj<Prefab>("UI/Hero.mavo3d"));
    EXPECT_TRUE(loader.GetData_Obj<AssetContainer>("UI/Panels.bundle.mavo3d"));
    auto* bytes = loader.GetData_Obj<ByteArray>("Conf/data.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->value.begin(), bytes->value.end()), "config bytes");
    EXPECT_EQ(loader.curConnect, 0);
}

TEST_F(RemoteLoaderTest, AScriptDrivesTheLoaderWithItsOwnIds) {
    PackedLoader();
    LuaState state;
    state.BindTypes();
    state.OpenLibraries();
    // The handle and the three listeners are set before the loads begin, so that no call is
    // missed. The id given to lua_load comes back as each listener's first argument and tells the
    // loads apart: 7 gives a start and a complete, 8 gives an error with one name. Those are the
    // three entries waited for below.
    state.DoStringOrThrow(R"(
        heard = {}
        fetched = {}
        LoadUtil.LoaderTools.onLoadToolsHandle = LoadUtil.LoaderTools.OnLoadToolsHandle(function(name)
            fetched[#fetched + 1] = name
        end)
        loader = LoadUtil.LoaderTools.CreateLoader(TypeOf(LoadUtil.GameLoader))
        loader:registerOnStartLoad(function(id) heard[#heard + 1] = "start " .. id end)
        loader:registerOnComplete(function(id) heard[#heard + 1] = "complete " .. id end)
        loader:registerOnLoadError(function(id, names)
            heard[#heard + 1] = "error " .. id .. " " .. names[1] .. " " .. #names
        end)
        loader:lua_load({"Conf/data.txt", "UI/Hero.mavo3d"}, 7, true, false, true, true, 0, 0)
        loader:lua_load("Gone.txt", 8, true, false, false, true, 0, 0)
    )");
    auto count = [&] { return state.GetTable("heard").Length(); };
    ASSERT_TRUE(PumpUntil([&] { return count() == 3; }));
    // Sorting takes away the order in which the two loads ended. Further down, done is asserted
    // straight after Load with no pumping between, so an item already loaded must call back inside
    // the call itself. DisposeData comes after that, since it takes the item away.
    state.DoStringOrThrow(R"(
        table.sort(heard)
        assert(heard[1] == "complete 7", heard[1])
        assert(heard[2] == "error 8 Gone.txt 1", heard[2])
        assert(heard[3] == "start 7", heard[3])
        assert(loader:IsLoadedData("conf/DATA.txt"))
        assert(#fetched == 2, #fetched)
        assert(not loader:IsLoadedData_Fast("Conf/data.txt"))
        assert(loader.maxConnect == 4 and loader.curConnect == 0 and not loader.isFull)
        assert(LoadUtil.LoadDataItem.pri_hight == 50)
        assert(AssetsManager.LoadPrefab("UI/Hero.mavo3d", "Hero") ~= nil)
        local done = false
        loader:Load("Conf/data.txt", function() done = true end)
        assert(done)
        assert(loader:DisposeData("conf/data.txt", false))
        assert(not loader:IsLoadedData("Conf/data.txt"))
        local pool = PrefabPoolUtil("pool")
        local a = pool:LoadGameObject("UI/Hero.mavo3d", "Hero")
        assert(a.name == "Hero")
        pool:RecoverObj(a)
        assert(pool:LoadGameObject("UI/Hero.mavo3d", "Hero") == a)
    )");
}

// Bytes flipped anywhere in a bundle must end in a failed item or a loaded one, and a damaged
// file inside a loaded bundle in an error that names the bundle when it is read, never worse.
TEST_F(RemoteLoaderTest, DamagedBundlesGiveErrorsOnly) {
    GameLoader& loader = PackedLoader();
    std::vector<std::string> bundles = {"UI/Hero.mavo3d", "UI/Panels.bundle.mavo3d", "Shader/S_Common.mavo3d"};
    // The fixed seed repeats the same damage on each run while the bundles stay the same, so a
    // failing round can be found again.
    std::mt19937 random(20261228);
    for (int round = 0; round < 24; ++round) {
        const std::string& item = bundles[static_cast<size_t>(round) % bundles.size()];
        Bytes bytes = *files::Read(package / item);
        // A new name each round keeps the loader from answering with an earlier round's item;
        // Panels in round 1 becomes Damaged1.bundle.mavo3d.
        std::string name = "Damaged" + std::to_string(round) + (item.find(".bundle.") != std::string::npos ? ".bundle.mavo3d" : ".mavo3d");
        int flips = 1 + static_cast<int>(random() % 8);
        // The mask is 1 to 255, so each step changes its byte, though two on one byte may cancel
        // out.
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        // Rounds 4, 9, 14 and 19 are also cut short, possibly to nothing. The cut comes after the
        // flips, because an index modulo a size of zero is undefined.
        if (round % 5 == 4) bytes.resize(random() % bytes.size());
        Write(package / name, bytes);
        Heard heard;
        loader.Load(name, heard.Complete(), {}, {}, heard.Error());
        ASSERT_TRUE(PumpUntil([&] { return heard.finished; })) << name;
        try {
            // Damage may show up as late as this read. A ContentError is accepted here, while an
            // exception of another type fails the test.
            AssetsManager::LoadPrefab(name, "Hero");
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(loader.curConnect, 0);
}

}  // namespace
}  // namespace mavo::testing
