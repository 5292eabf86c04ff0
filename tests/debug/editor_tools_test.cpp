// The editor-time generators, the hot keys and the test-scene tools, through their own
// methods as a scene calls them, and files on disk for the copier.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "config/game_data_manager.h"
#include "core/app_facade.h"
#include "debug/auto_grid.h"
#include "debug/game_input.h"
#include "debug/light_probes_tetrahedral_grid.h"
#include "debug/sync_share_file.h"
#include "debug/test_gui_screens.h"
#include "debug/test_scene_items.h"
#include "debug_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/files.h"
#include "scene/ui_panel_main_city.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Drives the scene tools directly and checks what they leave behind: object names and positions,
// generated points, notices, copied files and stored preferences. Components are added to fresh
// scene objects, then either called straight away or run for a number of frames through the
// DebugTest fixture. Notices are observed in two ways, through the fixture's toScripts list and
// through a mediator registered on the shared facade. Such shared state is cleared or unregistered
// around the steps that depend on it.
TEST_F(DebugTest, HexCellsSitOnTheLatticeAndPositionsFindTheirCell) {
    struct Case { int column, row; Vector3 at; };
    // Columns are 1 apart and rows 0.866 apart, with row 1 shifted by half a column: cell (0, 1)
    // lies at x = 0.5 + 0.5 and z = 0.433 + 0.866.
    for (const Case& c : {Case{0, 0, {0.5f, 0, 0.433f}}, Case{1, 0, {1.5f, 0, 0.433f}},
                          Case{0, 1, {1.0f, 0, 1.299f}}, Case{1, 1, {2.0f, 0, 1.299f}}}) {
        Vector3 p = AutoGrid::GetNodePosition(c.column, c.row);
        EXPECT_NEAR(p.x, c.at.x, 1e-5) << c.column << "_" << c.row;
        EXPECT_NEAR(p.z, c.at.z, 1e-5) << c.column << "_" << c.row;
    }
    // The point is about 0.36 from the centre of (0, 1) and about 0.64 from that of (1, 0), the
    // next nearest, so the nearest cell wins.
    EXPECT_EQ(AutoGrid::GetPositionNode(Vector3(1.2f, 0, 1.0f)), std::make_pair(0, 1));

    Ref<SceneObject> grid = SceneObject::Create("Grid");
    Ref<SceneObject> moved = SceneObject::Create("moved");
    moved->transform().SetParent(&grid->transform());
    moved->transform().SetPosition(Vector3(1.2f, 0, 1.0f));
    grid->AddComponent<AutoGrid>().Sort();
    // The name puts the row first: column 0, row 1 becomes 1_0. The child is also snapped to the
    // cell centre, from x = 1.2 to 1.0.
    EXPECT_EQ(moved->name(), "1_0");
    EXPECT_NEAR(moved->transform().position().x, 1.0f, 1e-5);
}

TEST_F(DebugTest, ProbePatternsFollowTheirSizes) {
    Ref<SceneObject> object = SceneObject::Create("Probes");
    auto& probes = object->AddComponent<LightProbesTetrahedralGrid>();
    probes.m_Radius = 0.1f;
    probes.OnValidate();
    EXPECT_FLOAT_EQ(probes.m_Radius, 0.1f) << "the default inner radius (0.1) uses the ring rules";
    // An inner radius of zero switches from rings to the cylinder, which has a larger minimum
    // radius.
    probes.m_InnerRadius = 0.0f;
    probes.OnValidate();
    // 0.5773503 is the circumradius of an equilateral triangle of side 1; adding 0.01 gives the
    // value that 0.1 is raised to.
    EXPECT_NEAR(probes.m_Radius, 0.5873503f, 1e-6) << "the cylinder needs R + 0.01";

    probes.m_Radius = 5;
    probes.m_InnerRadius = 0.1f;
    probes.m_Levels = 1;
    probes.Generate();
    ASSERT_FALSE(probes.lastPositions.empty()) << "rings";
    for (const Vector3& p : probes.lastPositions) EXPECT_EQ(p.y, 0.0f) << "one level lies at height 0";

    probes.m_InnerRadius = 0.0f;
    probes.m_Levels = 2;
    probes.Generate();
    ASSERT_FALSE(probes.lastPositions.empty()) << "cylinder";
    // 25 is the radius 5 squared, which avoids a square root. The comparison is strict, so a probe
    // exactly on the circle fails.
    for (const Vector3& p : probes.lastPositions) EXPECT_LT(p.x * p.x + p.z * p.z, 25.0f);

    // A side wider than the circle and an outer radius at the inner limit give no count.
    for (auto [side, radius] : {std::pair{20.0f, 5.0f}, std::pair{1.0f, 0.1f}}) {
        // A fresh list per case keeps one case's points from hiding or causing a failure in the
        // other.
        std::vector<Vector3> out;
        probes.GenerateRing(LightProbesTetrahedralGrid::TriangleProps(side), radius, 0.1f, 2, 1, out);
        EXPECT_TRUE(out.empty()) << side << " " << radius;
    }
}

TEST_F(DebugTest, MovementKeysSendTheNoticeWhileHeldAndOnceOnRelease) {
    Ref<SceneObject> object = SceneObject::Create("Input");
    object->AddComponent<GameInput>();
    // One frame lets the new component start, and the clear that follows drops any notice sent so
    // far, so the count below begins at the key press.
    Frames(1);
    toScripts.clear();
    Input::PressKey(KeyCode::D);
    Frames(3);
    EXPECT_EQ(UIPanelMainCity::moveDir, Vector3(1, 0, 0));
    Input::ReleaseKey(KeyCode::D);
    // Three frames run after the release as well, which shows that the stop notice is not
    // repeated: 3 held + 1 release = 4.
    Frames(3);
    EXPECT_EQ(UIPanelMainCity::moveDir, Vector3());
    EXPECT_EQ(std::count_if(toScripts.begin(), toScripts.end(),
                            [](const auto& n) { return n.first == "PLAYER_EXECUTE_HAND_CONTROL"; }),
              4) << "three held frames and one release";

    // A diagonal is scaled to length 1, so both parts become 1/√2 instead of 1 and moving
    // diagonally is no faster.
    Vector3 both = GameInput::MoveDirection(1, 1);
    EXPECT_FLOAT_EQ(both.x, 0.70710677f);
    EXPECT_FLOAT_EQ(both.z, 0.70710677f);

    toScripts.clear();
    Input::PressKey(KeyCode::J);
    Input::PressKey(KeyCode::Space);
    Frames(3);
    ASSERT_EQ(toScripts.size(), 2u) << "once per press, not while held";
    EXPECT_EQ(toScripts[0].first, "BATTLE_FIELD_GM_CMD_OPEN_UI");
    EXPECT_EQ(toScripts[1].first, "GM_CMD_OPEN_GM_UI");
}

TEST_F(DebugTest, TheCopierCopiesChangedFilesAndNeverFollowsLinks) {
    const fs::path root = mavo::testing::ScratchFolder("sync");
    const fs::path from = root / "from", to = root / "to", outside = root / "outside";
    fs::create_directories(from / "sub");
    fs::create_directories(outside);
    fs::create_directories(to);
    files::Replace(from / "a.lua", std::string_view("a"));
    files::Replace(from / "sub" / "b.lua", std::string_view("b"));
    files::Replace(from / "c.txt", std::string_view("c"));
    // This file matches the *.lua pattern, so its absence from the target can be put down to the
    // link rule and not to the filter.
    files::Replace(outside / "secret.lua", std::string_view("s"));
    fs::create_symlink(outside / "secret.lua", from / "linked.lua");
    fs::create_directory_symlink(outside, from / "linkedFolder");

    std::vector<std::string> copied;
    SyncShareFile::SyncFiles({from.string(), to.string(), "*.lua"}, copied);
    // Directory iteration has no guaranteed order, so the names are sorted before the comparison.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"a.lua", "sub/b.lua"}));
    EXPECT_FALSE(fs::exists(to / "linked.lua"));
    EXPECT_FALSE(fs::exists(to / "linkedFolder"));

    copied.clear();
    SyncShareFile::SyncFiles({from.string(), to.string(), "*.lua"}, copied);
    EXPECT_TRUE(copied.empty()) << "unchanged digests copy nothing";
    // Of the two files already copied, just this one now differs from its copy, so the third pass
    // must list it alone.
    files::Replace(from / "a.lua", std::string_view("changed"));
    SyncShareFile::SyncFiles({from.string(), to.string(), "*.lua"}, copied);
    EXPECT_EQ(copied, (std::vector<std::string>{"a.lua"}));
    fs::remove_all(root);
}

TEST_F(DebugTest, TheSafeAreaFieldStoresOnlyNumbers) {
    // A value left from an earlier run would make the HasKey check below fail even though the bad
    // text was rejected.
    Preferences::DeleteKey(TestSafeParam::kPreferenceKey);
    EXPECT_FALSE(TestSafeParam::Submit("abc"));
    EXPECT_FALSE(Preferences::HasKey(TestSafeParam::kPreferenceKey));
    EXPECT_TRUE(TestSafeParam::Submit("0.5"));
    EXPECT_FLOAT_EQ(Preferences::GetFloat(TestSafeParam::kPreferenceKey), 0.5f);
}

TEST_F(DebugTest, AMapItemAsksOnlyForAnotherMap) {
    std::vector<int> asked;
    // The listener writes through a raw pointer to the local vector, so it must be removed from
    // the facade before the test returns.
    struct Listener final : Object, mvc::Mediator {
        std::vector<int>* asked;
        explicit Listener(std::vector<int>* a) : asked(a) {}
        std::string MediatorName() const override { return "MapListener"; }
        // The notice name is matched as a string, so this spelling has to agree with the sender's.
        std::vector<std::string> ListNotificationInterests() const override { return {"CHANHE_MAP_TO_MAP_ID"}; }
        void HandleNotification(const mvc::Notification& n) override { asked->push_back(int(n.Body().ToDouble())); }
    };
    AppFacade::instance()->RegisterMediator(Make<Listener>(&asked));
    GameDataManager::Inst().playerBaseData->mapId = 7;
    Ref<SceneObject> object = SceneObject::Create("Item");
    auto& item = object->AddComponent<SceneItem>();
    // The player is on map 7. An id of 0 and the current map stay silent, which leaves 9 as the
    // single request.
    for (int mapId : {0, 7, 9}) {
        item.mapId = mapId;
        item.OnClickItem(object.Get());
    }
    AppFacade::instance()->RemoveMediator("MapListener");
    EXPECT_EQ(asked, (std::vector<int>{9}));
}

TEST_F(DebugTest, DebugRolesAreChildrenByIdAndIdsStartWithTheFrame) {
    Ref<SceneObject> object = SceneObject::Create("x");
    auto& scene = object->AddComponent<TmpDebugScene>();
    // Adding the component renames its object, here from "x".
    EXPECT_EQ(object->name(), "debugscene");
    TmpDebugRole& role = scene.GetRole(42);
    // The first call creates the role and the second returns the same one; comparing addresses
    // rules out an equal copy.
    EXPECT_EQ(&scene.GetRole(42), &role);
    EXPECT_EQ(role.sceneObject().name(), "42");
    scene.DelRole(42);
    EXPECT_TRUE(scene.dic.empty());
    Frames(3);
    std::string id = TmpDebugRole::GetID();
    // The id begins with the current frame number and a tab, so no frame may run between GetID and
    // this check.
    EXPECT_TRUE(id.starts_with(std::to_string(Time::frameCount()) + "\t")) << id;
    EXPECT_TRUE(id.ends_with(":"));
}

}  // namespace
}  // namespace mavo::testing
