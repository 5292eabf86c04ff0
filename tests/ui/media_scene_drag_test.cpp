// The scene drag: numbered points of a 3D scene carry pooled effects and nameplates, move
// along the depth axis with a vertical drag inside their limits, and park what leaves the band.

#include "media_world.h"
#include "platform/engine/input.h"
#include "ui/drag_scene_and_nameplate.h"
#include "ui/ui_item_render.h"

namespace mavo::testing {
namespace {

// Checks the scene drag by setting up points and then reading the component's positions and pools
// directly. The fixture hangs the drag under the UI root, hands it a scene parent with its own
// camera and an inactive nameplate template, and both tests register points before
// UpdateSceneAndUI builds their views. Live effects are keyed by effect id and then point number,
// live nameplates by point number alone, and parked effects sit in one list per effect id. The
// first test changes a limit and refreshes; the second feeds mouse input and lets frames carry it
// to the component.
class MediaSceneDrag : public MediaWorld {
protected:
    void SetUp() override {
        // The base comes first because it creates uiRoot, under which the drag is hung below.
        MediaWorld::SetUp();
        AddEffectRow(601, "fx_quad");
        // Two ids share one picture, so the tests can tell pooling by effect id from pooling by
        // picture.
        AddEffectRow(602, "fx_quad");
        sceneRoot = SceneObject::Create("scene");
        Child(*sceneRoot, "scene camera", {0, 10, -20}).AddComponent<Camera>();
        plate = SceneObject::Create("plate template");
        plate->AddComponent<UIItemRender>();
        plate->SetActive(false);
        drag = &Child(*uiRoot, "drag").AddComponent<DragSceneAndNameplate>();
        drag->uiItemPrefab = Handle<SceneObject>(plate.Get());
        drag->SetEffParent(sceneRoot.Get());
    }
    void TearDown() override {
        // The base tear-down lets go of the UI root that carries the drag, so the raw pointer is
        // dropped before it.
        drag = nullptr;
        // Input state is static and would otherwise carry a held button into the next test.
        Input::Reset();
        MediaWorld::TearDown();
    }
    void AddPoint(int k, int effId, Vector3 pos) {
        drag->InitEffPos(k, pos.x, pos.y, pos.z);
        drag->SetEffDataDic(k, effId);
    }
    SceneObject* Shown(int effId, int k) { return drag->useEffGOPool[effId][k].Get(); }
    Ref<SceneObject> sceneRoot, plate;
    DragSceneAndNameplate* drag = nullptr;
};

TEST_F(MediaSceneDrag, RefreshShowsPointsInTheBandAndParksTheOthers) {
    AddPoint(1, 601, {0, 0, 0});
    AddPoint(2, 601, {2, 0, 15});
    AddPoint(3, 602, {4, 0, 15.01f});
    drag->UpdateSceneAndUI(0, 0, 0);
    EXPECT_EQ(drag->effPosDic[1], Vector3(0, 0, 0)) << "a zero delta moves nothing";
    ASSERT_NE(Shown(601, 1), nullptr);
    ASSERT_NE(Shown(601, 2), nullptr) << "z = 15 is inside the band";
    EXPECT_NE(Shown(601, 1), Shown(601, 2)) << "one effect per point";
    EXPECT_EQ(Shown(601, 1)->name(), "601 1");
    EXPECT_EQ(Shown(601, 2)->name(), "601 2");
    EXPECT_EQ(Shown(601, 2)->transform().position(), Vector3(2, 0, 15));
    EXPECT_EQ(Shown(601, 1)->layer(), LayerMask::NameToLayer("UEffectScene"));
    EXPECT_EQ(drag->useEffGOPool[602].count(3), 0u) << "15.01 is outside: parked";
    ASSERT_EQ(drag->unUseEffGOPool[602].size(), 1u);
    EXPECT_FALSE(drag->unUseEffGOPool[602].front()->activeSelf());
    ASSERT_EQ(drag->useUIItemPool.size(), 2u);
    EXPECT_EQ(drag->useUIItemPool[2]->name(), "UI 2");
    ASSERT_NE(drag->useUIItemPool[2]->GetComponent<UIItemRender>(), nullptr);
    EXPECT_EQ(drag->useUIItemPool[2]->GetComponent<UIItemRender>()->data.ToInt(), 2) << "told its point";
    EXPECT_EQ(drag->unUseUIItemPool.size(), 1u) << "the parked point's nameplate too";

    // Both points of effect 601 leave the band: their effects share one parked list.
    drag->bottomLimit = -1;
    // The delta is zero again, so only the new limit can park the points: z = 0 and z = 15 both
    // lie beyond -1.
    drag->UpdateSceneAndUI(0, 0, 0);
    EXPECT_EQ(drag->unUseEffGOPool[601].size(), 2u);
    drag->bottomLimit = 15;
    drag->UpdateSceneAndUI(0, 0, 0);
    EXPECT_TRUE(Shown(601, 1)->activeSelf()) << "taken back from the pool";
    EXPECT_TRUE(drag->unUseEffGOPool[601].empty());

    drag->ClearAll();
    EXPECT_TRUE(drag->effPosDic.empty());
    EXPECT_FALSE(drag->effParent);
    EXPECT_TRUE(drag->useUIItemPool.empty());
}

TEST_F(MediaSceneDrag, AVerticalDragMovesEveryPointWithinTheDragLimits) {
    AddPoint(1, 601, {0, 0, 0});
    AddPoint(2, 601, {0, 0, 5});
    drag->UpdateSceneAndUI(0, 0, 0);
    Frames(1);
    // Dragging is off until the scripts switch it on.
    Input::PressMouse(0, {100, 100});
    // Press, move and release each get a frame of their own, so the component meets them as
    // separate steps.
    Frames(1);
    Input::MoveMouse({100, 400});
    Frames(1);
    Input::ReleaseMouse(0, {100, 400});
    Frames(1);
    EXPECT_EQ(drag->effPosDic[1], Vector3(0, 0, 0));

    drag->SetIsCanDrag(true);
    Input::PressMouse(0, {100, 100});
    Frames(1);
    Input::MoveMouse({100, 400});
    Frames(1);
    EXPECT_NEAR(drag->effPosDic[1].z, -0.3f, 1e-4) << "300 pixels up at 0.001 a pixel";
    EXPECT_NEAR(drag->effPosDic[2].z, 4.7f, 1e-4);
    EXPECT_NEAR(Shown(601, 2)->transform().position().z, 4.7f, 1e-4);

    // A step that would carry the last point past its limit moves nothing at all.
    drag->bottomDragLimitZ = 4.8f;
    // From y = 400 to 0 is 400 pixels down, a step of +0.4: point 2 would reach 5.1, past 4.8.
    // Point 1 would only reach 0.1, yet it stays too, so the points keep their spacing.
    Input::MoveMouse({100, 0});
    Frames(1);
    EXPECT_NEAR(drag->effPosDic[1].z, -0.3f, 1e-4);
    EXPECT_NEAR(drag->effPosDic[2].z, 4.7f, 1e-4);
    Input::ReleaseMouse(0, {100, 0});
    Frames(1);
    EXPECT_FALSE(drag->isDragging);
}

}  // namespace
}  // namespace mavo::testing
