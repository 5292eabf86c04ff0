// The classes written for the scripts, used from Lua: walking host collections, files in a
// temporary folder, reparenting.

#include "config_fixture.h"
#include "core/game_vars.h"
#include "lua_host/cs_info_to_lua_util.h"
#include "lua_host/lua_binder.h"
#include "lua_host/lua_host_links.h"
#include "platform/script/types.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/graphics/camera.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/settings.h"
#include "platform/script/lua_ref.h"

namespace mavo::test {

namespace {

// Opens the Lua state for each test and offers its scratch folder to the scripts as the global
// "folder".
class LuaApiTest : public ConfigTest {
protected:
    LuaApiTest() {
        OpenState();
        folder = ScratchFolder("files");
        state->GetTable("_G").Set("folder", folder.string());
    }
    fs::path folder;
};

}  // namespace

TEST_F(LuaApiTest, LuaIterationWalksListsAndMapsAndReleasesFinishedEnumerators) {
    auto list = Make<List<std::string>>(std::vector<std::string>{"a", "b"});
    auto map = Make<Map<std::string, int>>();
    map->Set("one", 1);
    map->Set("two", 2);
    LuaTableRef globals = state->GetTable("_G");
    globals.Set("list", Ref<Object>(list));
    globals.Set("map", Ref<Object>(map));
    // Taken after the list and the map were handed to Lua, so the later comparison concerns only
    // the enumerators.
    int before = state->Pool().Count();
    // The script counts results with select("#", ...) because the length of a table does not
    // reliably include trailing nils. An exhausted walk still returns its full number of results:
    // 2 for a list (flag and value) and 3 for a map (flag, key and value).
    Run(R"lua(
        local function counted(...) return select("#", ...), {...} end
        local e = LuaIteration.CreateIteration(list)
        local seen = {}
        while true do
            local n, results = counted(LuaIteration.MoveNext(e))
            if not results[1] then
                expectEq(2, n, "results of an exhausted list walk")
                expectEq(nil, results[2])
                break
            end
            seen[#seen + 1] = results[2]
        end
        expectEq("a,b", table.concat(seen, ","))

        local m = LuaIteration.CreateIteration(map)
        local pairsSeen = {}
        while true do
            local n, results = counted(LuaIteration.MoveNext(m))
            if not results[1] then
                expectEq(3, n, "results of an exhausted map walk")
                break
            end
            pairsSeen[#pairsSeen + 1] = results[2] .. "=" .. results[3]
        end
        expectEq("one=1,two=2", table.concat(pairsSeen, ","), "insertion order")
        -- The finished walks let go of their enumerators.
        expectEq(true, IsNull(e))

        expectError("invalid arguments to method: LuaIteration.CreateIteration", LuaIteration.CreateIteration, nil)
        expectError("invalid arguments to method: LuaIteration.MoveNext", LuaIteration.MoveNext)
        expectError("bad argument #1", LuaIteration.CreateIteration, 12)
        expectError("bad argument #1", LuaIteration.MoveNext, list)
    )lua");
    EXPECT_EQ(state->Pool().Count(), before);  // the enumerators are gone again
}

TEST_F(LuaApiTest, FilesRoundTripAndEncipheredTextKeepsItsPadding) {
    // Saving makes the absent folders "deep/er" on the way. Clearing empties the file but leaves
    // it there, and clearing a file that does not exist is an error, while reading one gives an
    // empty text. The enciphered text comes back padded: "abcde" has 5 bytes and returns with 3
    // zero bytes, 8 in all, so a script must cut them off itself.
    Run(R"lua(
        local path = folder .. "/deep/er/save.txt"
        expectEq(false, CsInfoToLuaUtil.IsFileExist(path))
        expectEq("", CsInfoToLuaUtil.ReadStringFromLocal(path))
        CsInfoToLuaUtil.SaveStringToLocal("héllo", path)
        expectEq("héllo", CsInfoToLuaUtil.ReadStringFromLocal(path))
        CsInfoToLuaUtil.ClearStringFromLocal(path)
        expectEq(true, CsInfoToLuaUtil.IsFileExist(path))
        expectEq("", CsInfoToLuaUtil.ReadStringFromLocal(path))
        expectError("ClearStringFromLocal", CsInfoToLuaUtil.ClearStringFromLocal, folder .. "/none.txt")

        CsInfoToLuaUtil.CreateDirectory(folder .. "/made/file.txt")
        local secret = folder .. "/secret.dat"
        expectEq("", CsInfoToLuaUtil.ReadStringAndDecrypt(secret))
        CsInfoToLuaUtil.WriteStringAndEncrypt("abcde", secret)
        expectEq("abcde\0\0\0", CsInfoToLuaUtil.ReadStringAndDecrypt(secret))
        expectEq(false, CsInfoToLuaUtil.ReadStringFromLocal(secret):find("abcde", 1, true) ~= nil, "stored enciphered")
    )lua");
    // CreateDirectory was given the path of a file, and the folder that would hold it was made.
    EXPECT_TRUE(fs::is_directory(folder / "made"));
}

TEST_F(LuaApiTest, AFailedWriteKeepsTheOldFileAndLogsAnError) {
    Run(R"lua(
        CsInfoToLuaUtil.WriteStringAndEncrypt("old", folder .. "/secret.dat")
        CsInfoToLuaUtil.SaveStringToLocal("old", folder .. "/plain.txt")
    )lua");
    // No cipher key: enciphering fails.
    Settings::Instance().Clear();
    // The failure must stay inside the call: the script goes on, and the error shows only in the
    // log, counted below.
    Run(R"lua(CsInfoToLuaUtil.WriteStringAndEncrypt("new", folder .. "/secret.dat"))lua");
    // A file whose folder cannot be made: the name's parent is a file.
    Run(R"lua(CsInfoToLuaUtil.SaveStringToLocal("new", folder .. "/plain.txt/inner.txt"))lua");
    EXPECT_EQ(LogsWith(LogLevel::Error, "WriteStringAndEncrypt"), 1);
    EXPECT_EQ(LogsWith(LogLevel::Error, "SaveStringToLocal"), 1);
    EXPECT_EQ(files::ReadText(folder / "plain.txt").value_or(""), "old");
    // The same settings text as in the constructor, because the old file can be read only with the
    // key it was written with.
    Settings::Instance().LoadText(kSettingsJson, "test settings");
    // The old content proves that the failed write did not touch the file; "old" has 3 bytes and
    // is padded with 5 zero bytes.
    Run(R"lua(expectEq("old\0\0\0\0\0", CsInfoToLuaUtil.ReadStringAndDecrypt(folder .. "/secret.dat")))lua");
}

TEST_F(LuaApiTest, SetParentKeepsTheLocalNumbersOrResetsThem) {
    // With both flags false the child keeps its local values, so its world x becomes 10 + 2 * 1 =
    // 12 under a parent at 10 with scale 2, and its layer stays 0. With both flags true the object
    // takes the parent's layer 5, and its local position and scale go back to 0 and 1.
    Run(R"lua(
        local parent = Engine.SceneObject("parent")
        parent.layer = 5
        parent.transform.position = Engine.Vector3(10, 0, 0)
        parent.transform.localScale = Engine.Vector3(2, 2, 2)
        local child = Engine.SceneObject("child")
        child.transform.localPosition = Engine.Vector3(1, 2, 3)
        child.transform.localScale = Engine.Vector3(3, 3, 3)

        LuaTools.setParent(child, parent, false, false)
        expectEq(parent.transform, child.transform.parent)
        expectEq(0, child.layer)
        local x, y, z = CsInfoToLuaUtil.GetLocalPosition(child.transform)
        expectEq("1 2 3", x .. " " .. y .. " " .. z, "local position kept")
        x, y, z = CsInfoToLuaUtil.GetLocalScale(child.transform)
        expectEq(3, x, "local scale kept")
        x = CsInfoToLuaUtil.GetPosition(child.transform)
        expectEq(12, x, "so the world placement moved")

        local other = Engine.SceneObject("other")
        other.transform.localPosition = Engine.Vector3(4, 4, 4)
        LuaTools.setParent(other, parent, true, true)
        expectEq(5, other.layer)
        x, y, z = CsInfoToLuaUtil.GetLocalPosition(other.transform)
        expectEq("0 0 0", x .. " " .. y .. " " .. z)
        x = CsInfoToLuaUtil.GetLocalScale(other.transform)
        expectEq(1, x)
    )lua");
}

TEST_F(LuaApiTest, SmallHelpers) {
    // The filter starts at Warning, and the script's call with 1 must leave it there; 0 and 3 then
    // move it to Error and Info. The same script checks that a 32-bit result with its top bit set
    // reaches Lua as 0xFFFFFFFF and not as a negative number.
    Log::SetFilter(LogLevel::Warning);
    Run(R"lua(
        CsInfoToLuaUtil.ChangeFilterLogType(1)
        expectEq(0x0F, CsInfoToLuaUtil.UintAandB(0xFF, 0x0F))
        expectEq(0xFFFFFFFF, CsInfoToLuaUtil.UintAorB(0xFFFF0000, 0x0000FFFF))
        expectEq(true, MavoEditorDefine.mavoAndroid)
        expectEq(false, MavoEditorDefine.mavoEditor)
        expectEq(false, MavoEditorDefine.mavoIos)
        local t = LuaTools.NewLuaTable()
        expectEq("table", type(t))
        expectEq(true, LuaTools.GetLuaWrapPath():find("/LuaCode/System/Wrap.lua", 1, true) ~= nil)
    )lua");
    EXPECT_EQ(Log::Filter(), LogLevel::Warning);
    Run("CsInfoToLuaUtil.ChangeFilterLogType(0)");
    EXPECT_EQ(Log::Filter(), LogLevel::Error);
    Run("CsInfoToLuaUtil.ChangeFilterLogType(3)");
    EXPECT_EQ(Log::Filter(), LogLevel::Info);

    // Lua tables count from 1 and host lists from 0, so the first name is t[1] in the script while
    // "q", the second item of the list made from Lua, is get_Item(1). Entries that are not strings
    // are left out: {"p", 3, "q"} gives a list of two.
    auto names = Make<List<std::string>>(std::vector<std::string>{"x", "y"});
    state->GetTable("_G").Set("names", Ref<Object>(names));
    Run(R"lua(
        local t = LuaTools.List_stringToLuaTable(names)
        expectEq(2, #t)
        expectEq("x", t[1])
        local back = LuaTools.luaTableToList_string({"p", 3, "q"})
        expectEq(2, back.Count)
        expectEq("q", back:get_Item(1))
        expectError("LoadPBFile Error role.pb", LuaTools.LoadPBFile, "role.pb")
    )lua");
}

}  // namespace mavo::test

namespace mavo::test {

TEST_F(LuaApiTest, TouchesAndScenePointsGoThroughTheCameras) {
    // Without a main camera a scene point has no UI position.
    Run(R"lua(
        local x, y, z = CsInfoToLuaUtil.ChangeScenePosToUIPos(1, 2, 3)
        expectEq("0 0 0", x .. " " .. y .. " " .. z)
    )lua");

    // The height of 100 is twice the orthographic size of 50 set below, which is what makes a
    // pixel equal to a world unit.
    Screen::SetSize(200, 100);
    auto uiObject = Make<SceneObject>("ui camera");
    Camera& ui = uiObject->AddComponent<Camera>();
    ui.orthographic = true;
    ui.orthographicSize = 50;  // one world unit per pixel, the screen's centre at the origin
    // Moved back along z so that the target's plane at z = 0 does not coincide with the camera.
    uiObject->transform().SetPosition(Vector3(0, 0, -10));
    GameVars::uiCamera = Handle<Camera>(&ui);
    auto target = Make<SceneObject>("target");
    target->transform().SetPosition(Vector3(20, 10, 0));  // on the screen at (120, 60)

    Input::MoveMouse(Vector2(5, 6));
    // No touch is active yet, so the mouse position is the answer.
    Vector3 mouse = CsInfoToLuaUtil::GetUITouchScenePos(&target->transform());
    EXPECT_EQ(mouse.x, 5);
    EXPECT_EQ(mouse.y, 6);
    Input::TouchEvent(0, Vector2(10, 10), TouchPhase::Began);
    // The second touch is about 2 pixels from the target's (120, 60), the first about 121, so the
    // nearest one wins and not the first.
    Input::TouchEvent(1, Vector2(118, 61), TouchPhase::Began);
    // The touches are fed in before the frame begins, and the reads below see them.
    Input::BeginFrame();
    Vector3 nearest = CsInfoToLuaUtil::GetUITouchScenePos(&target->transform());
    EXPECT_EQ(nearest.x, 118);
    EXPECT_EQ(nearest.y, 61);
    EXPECT_EQ(nearest.z, 0);
    // The same touch relative to the target: 118 - 120 = -2 and 61 - 60 = 1, with no scaling since
    // a pixel is one unit.
    Vector3 local = CsInfoToLuaUtil::GetUITouchLocalPos(target.Get());
    EXPECT_NEAR(local.x, -2, 1e-3);
    EXPECT_NEAR(local.y, 1, 1e-3);

    // The main camera's screen point, read back through the UI camera.
    GameVars::mainCamera = Handle<Camera>(&ui);
    float x = 0, y = 0, z = 0;
    CsInfoToLuaUtil::ChangeScenePosToUIPos(3, 4, 0, x, y, z);
    EXPECT_NEAR(x, 3, 1e-3);
    EXPECT_NEAR(y, 4, 1e-3);
    EXPECT_EQ(z, -20);  // the point sits behind the UI camera's own plane of z > 0
    // The handles point to a camera owned by this test, so they are cleared before it goes.
    GameVars::Reset();
}

}  // namespace mavo::test

namespace mavo::test {

namespace {
// A host class with one field of each kind that the script fills. The defaults are chosen to
// differ from the values written, so a kept field can be told from a set one.
class Sample final : public Object {
public:
    int count = 0;
    float scale = 1;
    std::string label = "none";
    // Starts with one item to show that a Lua table is appended to the list: 7 followed by {8, 9}
    // gives a count of 3, with 9 at index 2.
    Ref<List<int>> ids = Make<List<int>>(std::vector<int>{7});
};
}  // namespace

TEST_F(LuaApiTest, BinderInstallsTheClassListAndTheIterationLibrary) {
    int listed = 0;
    // The callback runs when the registerTypes hook is called, and the counter shows that this
    // happened once.
    LuaBinder::Install([&] {
        ++listed;
        // Declared types last for the whole process, so a repeated run must not declare the class
        // again.
        if (!TypeOf<Sample>()) {
            Types types;
            types.Class<Sample>("Test.Sample")
                .Constructor<>()
                .Field("count", &Sample::count)
                .Field("scale", &Sample::scale)
                .Field("label", &Sample::label)
                .Field("ids", &Sample::ids);
        }
    });
    // Both hooks are called below, so an empty one has to stop the test here.
    ASSERT_TRUE(LuaHostLinks::registerTypes);
    ASSERT_TRUE(LuaHostLinks::openIteration);
    // OpenState already opened the library; removing the global lets the script prove that the
    // hook puts it back.
    state->DoString("LuaIteration = nil");
    LuaHostLinks::registerTypes();
    LuaHostLinks::openIteration(*state);
    // The state was bound before this class existed, so it is bound again to make Test.Sample
    // visible to scripts.
    state->BindTypes();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(LogsWith(LogLevel::Info, "Register lua type cost time: "), 1);
    // The number 2.9 is cut to 2 for an integer field, not rounded. The key "other" matches no
    // field and is passed over, and "label", which the table does not name, keeps "none".
    Run(R"lua(
        expectEq("table", type(LuaIteration))
        local s = LuaTools.CreateDataFromLua(TypeOf(Test.Sample), { count = 2.9, scale = 0.5, ids = {8, 9}, other = 1 })
        expectEq(2, s.count, "truncated")
        expectEq(0.5, s.scale)
        expectEq("none", s.label, "absent fields keep their values")
        expectEq(3, s.ids.Count)
        expectEq(9, s.ids:get_Item(2))
        expectEq(true, LuaTools.IsType(s, TypeOf(Test.Sample)))
        expectEq(false, LuaTools.IsType(s.ids, TypeOf(Test.Sample)))
    )lua");
    // The class-list callback refers to the local counter, so the hooks are emptied before that
    // counter goes out of scope.
    LuaHostLinks::registerTypes = nullptr;
    LuaHostLinks::openIteration = nullptr;
}

}  // namespace mavo::test
