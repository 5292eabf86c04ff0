// Members the scripts reach on the started game, used as a script writer would.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "harness.h"
#include "platform/runtime/type_info.h"
#include "lua_checks.h"

namespace mavo::testing {
namespace {

// A new fixture is built for each test, and a new game with it. Within one test, globals carry
// over from one `Lua` call to the next while locals end with their chunk, which is why some
// scripts below set globals.
class ScriptMembers : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture content: a shape and a lift that list their points, two small notes.
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", "tests/app/content"});
        // A fatal failure here makes the test framework skip the test body, so the tests can take
        // a started game for granted.
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        // Loaded before any test body, since the scripts below call `expectEq` and `expectError`.
        game->Lua(kLuaChecks);
    }

    /// Frames until the Lua condition holds (loads finish off the main thread); false when
    /// the test's patience ran out first.
    bool FramesUntil(const std::string& condition) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        // The condition is read before the clock, so one that already holds returns true without
        // running a frame. Only the text "true" counts, so a condition should yield a boolean.
        // Inside this fixture the method hides the free `FramesUntil`, which takes a callable.
        while (game->LuaText(condition) != "true") {
            if (std::chrono::steady_clock::now() > until) return false;
            game->Frames(1);
            // Leaves the loading threads some time; without the pause the loop would spin through
            // frames while they work.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<Harness> game;
};

TEST_F(ScriptMembers, WrappedFunctionsAreCallbacksTakingAModuleOrItsParameters) {
    // The first wrapper is called by the host, through `TriggerShow`; the second is called
    // straight from the script. `given and given.moduleName` turns a callback that never ran into
    // a failed comparison instead of an error about indexing nil.
    game->Lua(R"lua(
        local shown
        local module = Module()
        module.moduleName = 'probe'
        module.onShow = LuaTools.Wrap_Action_Module(function(m) shown = m end)
        module:TriggerShow()
        expectEq(module, shown, 'the module the show callback was given')

        local given
        local callback = LuaTools.wrap_Action_ModuleParams(function(p) given = p end)
        local params = ModuleParams('probe')
        callback(params)
        expectEq('probe', given and given.moduleName, 'the parameters the callback was given')
    )lua");
}

// Point lists go both ways as arrays of vectors, and a shape made from them is the shape the
// mini-game builds its mesh and mass from.
TEST_F(ScriptMembers, PolygonPointsAreListsOfVectorsInScriptsAndInContent) {
    // Paths count from 0 and the items of a Lua list from 1, so `SetPath(1, ...)` fills the second
    // path and `points[2]` is `V(3, 0)`. Three points in path 0 and four in path 1 give the total
    // of 7. The mass is the area of the first path alone, 3 * 3 / 2 = 4.5. The mesh filter and the
    // body are added before `ApplyColliderToMesh` because it writes to both.
    game->Lua(R"lua(
        local V = Engine.Vector2
        local shape = Engine.SceneObject('Drawn')
        local collider = shape:AddComponent('PolygonCollider2D')
        collider.points = {V(0, 0), V(3, 0), V(0, 3)}
        local points = collider.points
        expectEq(3, #points, 'points read back')
        expectEq(3, points[2].x, 'second point')
        collider.pathCount = 2
        collider:SetPath(1, {V(1, 1), V(2, 1), V(2, 2), V(1, 2)})
        expectEq(4, #collider:GetPath(1), 'second path')
        expectEq(7, collider:GetTotalPointCount(), 'points of both paths')
        expectError('list of Vector2 expected, got number at item 2', function() collider.points = {V(0, 0), 5} end)
        expectError('list of Vector2 expected', function() collider:SetPath(0, V(1, 1)) end)
        expectEq(3, #collider.points, 'a refused list changes nothing')

        shape:AddComponent('MeshFilter')
        local body = shape:AddComponent('Rigidbody2D')
        body.gravityScale = 0
        local adjust = shape:AddComponent('PZ_AdjustColliderOrMesh')
        adjust.useMass = true
        adjust:ApplyColliderToMesh()
        expectEq(3, shape:GetComponent('MeshFilter').mesh.vertexCount, 'mesh of the first path')
        expectEq(4.5, body.mass, 'mass of the right triangle')

        shapes = Engine.Resources.Load('Test/Shapes'):Instantiate()
    )lua");
    // The content's shapes get their mesh and mass as frames run, with no call from the script, so
    // frames must pass before they are read.
    game->Frames(2);
    // The template's rock is a 2 by 1 box, not the collider's default unit square.
    game->Lua(R"lua(
        local rock = Engine.SceneObject.Find('Rock')
        local points = rock:GetComponent('PolygonCollider2D').points
        expectEq(4, #points, 'points from content')
        expectEq(2, points[3].x, 'a point given as a list')
        expectEq(1, points[4].y, 'a point given by its members')
        expectEq(4, rock:GetComponent('MeshFilter').mesh.vertexCount, 'mesh built at the first frame')
        expectEq(2, rock:GetComponent('Rigidbody2D').mass, 'mass of the box')

        local lift = Engine.SceneObject.Find('Lift')
        expectEq(2, lift:GetComponent('PZ_PlatformLink').posTargetList.Count, 'lift points from content')
        expectEq(3, lift.transform.localPosition.x, 'the lift starts at its first point')
    )lua");
}

// Methods that take a list also take a table of its items.
TEST_F(ScriptMembers, ListArgumentsTakeTables) {
    // `loaded` and `failed` are globals so that the wait and the next script can read them. Both
    // are reset first.
    game->Lua(R"lua(
        loaded, failed = false, nil
        local request = GameVars.loader:Load({'Notes/a.txt', 'Notes/b.txt'}, function() loaded = true end, nil, nil,
                                             function(names) failed = names end)
        expectEq(2, request.urlArr.Count, 'names of the request')
    )lua");
    // Ends on success or on failure, so a failed load is reported by the next check at once
    // instead of using up the patience.
    ASSERT_TRUE(FramesUntil("tostring(loaded or failed ~= nil)"));
    // The notes must be cached before the release by prefix can show anything. The collector runs
    // twice because an object with a finalizer is freed only in the cycle after the one that
    // finalizes it; a list that wrongly depended on the script's table would be gone by the time
    // `Count` is read.
    game->Lua(R"lua(
        expectEq(true, loaded, 'completed without failures')
        expectEq(true, GameVars.loader:IsLoadedUrls({'Notes/a.txt', 'Notes/b.txt'}), 'both cached')
        AssetsManager.ClearAssetsByPath({'Notes/'})
        expectEq(false, GameVars.loader:IsLoadedData('Notes/a.txt'), 'released by prefix')
        expectError('list of string expected, got boolean at item 1',
                    function() GameVars.loader:Load({true}, nil) end)

        -- A list the host only reads during the call, and one it keeps.
        expectEq('a,b', table.concat(LuaTools.List_stringToLuaTable({'a', 'b'}), ','), 'texts through a list')
        expectEq(3, #LuaTools.GetListToLuaTable({1, 2, 3}), 'any items through a list')
        AvatarControlComplex.helpsList = {}
        collectgarbage()
        collectgarbage()
        expectEq(0, AvatarControlComplex.helpsList.Count, 'a kept list outlives the call')
    )lua");
}

TEST_F(ScriptMembers, ScreenFitReferenceHeightAndItsListsAreTheScriptsToSet) {
    // The reference height is put back before the lists are tried. Safe areas are counted relative
    // to `before`, since the started game may already have some. `DestroyImmediate` matters
    // because no frame runs before the last length is read. `UISafeArea.list` can be read but not
    // assigned, unlike `UITools.helpList`.
    game->Lua(R"lua(
        local height = UITools.screen_height
        expectEq(0, UITools.GetSaferRectXY().x, 'a full-width design at the first height')
        UITools.screen_height = height / 2
        expectEq(height / 2, UITools.screen_height, 'reference height')
        expectEq(360, UITools.GetSaferRectXY().x, 'twice the scale: the design is centred')
        UITools.screen_height = height

        expectEq(0, #UITools.zeroList, 'the empty panel list')
        local panel = Engine.SceneObject('Panel'):AddComponent('UIPanel')
        UITools.helpList = {panel}
        expectEq(panel, UITools.helpList[1], 'the scratch list')
        UITools.helpList = {}

        local before = #UISafeArea.list
        local fitted = Engine.SceneObject('Fitted')
        fitted:AddComponent('UIWidget')
        local area = fitted:AddComponent('UISafeArea')
        expectEq(before + 1, #UISafeArea.list, 'a new safe area joins the list')
        expectEq(area, UISafeArea.list[#UISafeArea.list], 'as the last one')
        expectError("no static field 'list'", function() UISafeArea.list = {} end)
        Engine.DestroyImmediate(fitted)
        expectEq(before, #UISafeArea.list, 'and leaves it when destroyed')
    )lua");
}

TEST_F(ScriptMembers, ABridgeInitialisesInItsFirstStepAndBecomesTheInstance) {
    // No frame runs between adding the component and `Init`, so `isInit` is still false at first
    // and the change comes from the call alone.
    game->Lua(R"lua(
        local control = Engine.SceneObject('Bridge'):AddComponent('BridgeControl')
        expectEq(false, control.isInit, 'before')
        control:Init()
        expectEq(true, control.isInit, 'initialised at once')
        expectEq(control, PluginsBridge.BridgeControl.Instance, 'the one instance')
        expectEq(true, control.bridge ~= nil, 'the bridge of the platform')
    )lua");
}

TEST_F(ScriptMembers, CalendarTimesBecomeUnixSeconds) {
    // The fields are read as UTC, whatever the machine's zone. 2000-01-01 is 10957 days after
    // 1970, times 86400 gives 946684800. The leap day is 19782 days plus 45015 seconds for
    // 12:30:15. The last second of 1969 gives -1, a true result and not an error code. Missing
    // time fields count as 0, as the message `24:0:0` shows.
    game->Lua(R"lua(
        local convert = FriendChatInfoMgr.ConvertUnixTimeStamp
        expectEq(946684800, convert({year = 2000, month = 1, day = 1}), 'midnight by default')
        expectEq(1709209815, convert({year = 2024, month = 2, day = 29, hour = 12, min = 30, sec = 15}), 'leap day')
        expectEq(-1, convert({year = 1969, month = 12, day = 31, hour = 23, min = 59, sec = 59}), 'before 1970')
        expectError('2023-2-29 is not a date', function() convert({year = 2023, month = 2, day = 29}) end)
        expectError('24:0:0 is not a time of day', function() convert({year = 2023, month = 1, day = 1, hour = 24}) end)
    )lua");
}

// A value record prints its values, so a script that logs a position sees where it is.
TEST_F(ScriptMembers, ValueRecordsPrintTheirValues) {
    // Whole numbers print without a decimal point. `Bounds` is made from a full size but prints
    // extents, which are half of it: 4 becomes 2.
    game->Lua(R"lua(
        local E = Engine
        for _, case in ipairs({
            {'Vector3(1, 2, 0.5)', E.Vector3(1, 2, 0.5)},
            {'Vector2(-3, 0)', E.Vector2(-3, 0)},
            {'Color(1, 0.5, 0, 1)', E.Color(1, 0.5, 0, 1)},
            {'Quaternion(0, 0, 0, 1)', E.Quaternion.identity},
            {'Rect(0, 0, 720, 1280)', E.Rect(0, 0, 720, 1280)},
            {'Bounds(center = Vector3(0, 1, 0), extents = Vector3(2, 2, 2))', E.Bounds(E.Vector3(0, 1, 0), E.Vector3(4, 4, 4))},
            {'Ray(origin = Vector3(0, 0, 0), direction = Vector3(0, 0, 1))', E.Ray(E.Vector3.zero, E.Vector3.forward)},
        }) do
            expectEq(case[1], tostring(case[2]), 'tostring')
        end
        expectEq('at Vector3(1, 2, 3)', 'at ' .. tostring(E.Vector3(1, 2, 3)), 'in a message')
    )lua");
    // Every value record the scripts can make with no arguments prints more than its name (a
    // record with a text form of its own prints that).
    std::string names;
    // Taken from the registry, so a value record added later is checked without a change here.
    for (const auto& type : TypeRegistry::Instance().All()) {
        if (type->GetKind() != TypeInfo::Kind::ValueRecord || type->lazy) continue;
        bool data = false;
        // One member of kind `Field` is enough. A record without any is left out, as it has no
        // stored values to ask for.
        for (const MemberInfo* member : type->Fields()) data = data || member->kind == MemberKind::Field;
        // Each name ends with a comma, the last one too; a Lua table constructor accepts that.
        if (data) names += "'" + type->FullName() + "', ";
    }
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    // Walks each dotted name down from `_G`: `Engine.Vector3` goes through `Engine` to `Vector3`,
    // and `class and` keeps a missing part nil. A record that can't be made without arguments
    // fails inside `pcall` and is skipped, not reported. The text is compared with the last part
    // of the name, here `Vector3`.
    game->Lua("local names = {" + names + R"lua(}
        for _, name in ipairs(names) do
            local class = _G
            for part in name:gmatch('[^.]+') do class = class and class[part] end
            local made, value = pcall(class)
            if made and value ~= nil then
                local text = tostring(value)
                expectEq(true, text ~= name:match('[^.]+$'), name .. ' prints its values, got ' .. text)
            end
        end
    )lua");
}

}  // namespace
}  // namespace mavo::testing
