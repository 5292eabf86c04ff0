// What the scripts reach of the hot update, through the game's own bound classes.

#include <gtest/gtest.h>

#include "harness.h"

namespace mavo::testing {
namespace {

// Takes the records through bytes and back, then through the table. The entry starts without a
// local version, so it needs an update; UpdateLocalMD5 brings it to 3, and the script sees that on
// its own entry because the table keeps the object and not a copy. GetRealMd5 gives the cache name
// without its extension.
TEST(UpdateScripts, RecordsTableAndControllerAreBound) {
    // The "sample/base" game supplies the Lua state in which these classes are bound.
    Harness game({"sample/base"});
    game.Lua(R"(
        local entry = com.nivra.proto.FileVersion.New()
        entry.fileName = "UI/Common.mavo3d"
        entry.version = 3
        entry.fileMD5Name = "0CC175B9C0F1B6A831C399E269772661.mavo3d"
        local list = com.nivra.proto.ResouceVersion.New()
        list.version = 3
        list.versionFiles:Add(entry)
        local again = com.nivra.proto.ResouceVersion.Decode(list:Encode())
        assert(again.version == 3 and again.versionFiles[0].fileName == "UI/Common.mavo3d")

        local table = AssetVersion.instance
        table:Init(nil, list)
        assert(table:GetMd5Name("UI/Common.mavo3d") == entry.fileMD5Name)
        assert(table:IsAssetNeedUpdate("UI/Common.mavo3d"))
        assert(table:UpdateLocalMD5("UI/Common.mavo3d") and entry.localVersion == 3)  -- the same object
        assert(AssetVersion.GetRealMd5(entry.fileMD5Name) == "0CC175B9C0F1B6A831C399E269772661")
        assert(UpdateAssetHelp.versionFileName == "version.dat")
        assert(UpdateAssetState.FORCE_UPDATE == 3)
        assert(LoadingUI.updateAssetSize(1572864) == "1.50M")
        local info = LoadingMapnInfo()
        info.newMapId = 7
        assert(info.newMapId == 7)
    )");
}

// A look-up that finds nothing hands the scripts nil, which `if address then` reads as absent;
// "" would read as found.
TEST(UpdateScripts, LookUpsThatFindNothingGiveNil) {
    Harness game({"sample/base"});
    // Three kinds of item are told apart. The outdated one has version 3 and no local version, so
    // it has an address; the current one has 2 and 2, so it is known but has none; the unknown one
    // gives nil for its cache name, address and record alike. The address is compared by its tail,
    // as long as the cache name, so the test does not depend on the resource root.
    game.Lua(R"(
        local outdated = com.nivra.proto.FileVersion.New()
        outdated.fileName = "UI/Old.mavo3d"
        outdated.version = 3
        outdated.fileMD5Name = "0CC175B9C0F1B6A831C399E269772661.mavo3d"
        local current = com.nivra.proto.FileVersion.New()
        current.fileName = "UI/Current.mavo3d"
        current.version = 2
        current.localVersion = 2
        current.fileMD5Name = "92EB5FFEE6AE2FEC3AD71C777531578F.mavo3d"
        local list = com.nivra.proto.ResouceVersion.New()
        list.versionFiles:Add(outdated)
        list.versionFiles:Add(current)
        local table = AssetVersion.instance
        table:Init(nil, list)

        assert(table:ServerFileMd5FromUrl("UI/Old.mavo3d") == outdated.fileMD5Name)
        assert(table:ServerFileMd5FromUrl("UI/Unknown.mavo3d") == nil, "an unknown item has no cache name")
        local address = table:GetRemoteUrl("UI/Old.mavo3d")
        assert(address and address:sub(-#outdated.fileMD5Name) == outdated.fileMD5Name, tostring(address))
        assert(table:GetRemoteUrl("UI/Current.mavo3d") == nil, "a current item is not fetched")
        assert(table:GetRemoteUrl("UI/Unknown.mavo3d") == nil, "an unknown item has no address")
        assert(GameVars.loader:GetRemoteUrl("UI/Old.mavo3d") == address, "the loader asks the same table")
        assert(GameVars.loader:GetRemoteUrl("UI/Unknown.mavo3d") == nil)
        assert(table:GetServerFileInfo("UI/Unknown.mavo3d") == nil)

        local nameless = Module()
        assert(nameless.MediatorName == nil, "a module without a name has no mediator name")
    )");
}

// The loading screen's dialog shown again from a script: without data it keeps its texts and
// takes the new actions, as the host's own dialogs may.
TEST(UpdateScripts, TheLoadingDialogShowsAgainWithoutData) {
    Harness game({"sample/base"});
    // The script looks for the loading view under UITopView, so the start-up has to have put it
    // there first.
    ASSERT_TRUE(FramesUntilStartedUp(game));
    // The dialog is opened with data, closed, and opened again with nil in its place. The message
    // label must still read "first", which shows that missing data leaves the old texts alone, and
    // the panel node must be active again after the close.
    game.Lua(R"lua(
        local view = Engine.SceneObject.Find("UITopView").transform:Find("LoadingUI")
        local screen = view.sceneObject:GetComponent(TypeOf(LoadingUI))
        local data = LoadingTipData()
        data.label = "first"
        screen:OpenLoadingTipUI(nil, function() end, data)
        screen:CloseLoadingTipUI()
        confirmed = 0
        screen:OpenLoadingTipUI(nil, function() confirmed = confirmed + 1 end, nil)
        local node = screen.LoadingTipPanelNode
        local message = node.transform:Find("descLabel").sceneObject:GetComponent(TypeOf(UILabel))
        assert(node.activeSelf, "shown")
        assert(message.text == "first", message.text)
    )lua");
}

}  // namespace
}  // namespace mavo::testing
