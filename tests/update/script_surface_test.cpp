// What the scripts reach of the hot update, through the game's own bound classes.

#include <gtest/gtest.h>

#include "harness.h"

namespace mavo::testing {
namespace {

TEST(UpdateScripts, RecordsTableAndControllerAreBound) {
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

}  // namespace
}  // namespace mavo::testing
