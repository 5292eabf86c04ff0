// The camera rig and its companions, run on the frame loop without drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/engine/engine_fixture.h"
#include "app/bound_types.h"
#include "core/game_vars.h"
#include "platform/animation/animation_driver.h"
#include "platform/animation/animator.h"
#include "platform/graphics/camera.h"
#include "render/camera_auto_gyro.h"
#include "render/camera_bind_to_main_camera.h"
#include "render/camera_bind_transform.h"
#include "render/camera_controller.h"
#include "render/camera_cull_mask.h"
#include "render/camera_field_view.h"
#include "render/camera_post_rendering_control.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"
#include "render/render_camera_to_texture.h"
#include "render/render_hooks.h"
#include "platform/engine/application.h"

namespace mavo::testing {
namespace {

/// The boot scene's layout: a rig with the controller, the main camera under it at zero and
/// "FightCamera" under that.
class RigTest : public EngineTest {
protected:
    // The cameras hang in a chain under the rig, so moving the rig carries both, while a shake can
    // offset the main camera's local position alone. recordFOVCount is static and outlives a test;
    // users left over from one test would make the next one's first user look like a later one,
    // and the original field of view would not be recorded.
    void SetUp() override {
        EngineTest::SetUp();
        app::RegisterBoundTypes();  // messages by name go through the type tables
        rig = SceneObject::Create("CameraRig");
        controller = &rig->AddComponent<CameraController>();
        auto main = SceneObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform().SetParent(&rig->transform(), false);
        mainCamera = &main->AddComponent<Camera>();
        auto fight = SceneObject::Create("FightCamera");
        fight->transform().SetParent(&main->transform(), false);
        fightCamera = &fight->AddComponent<Camera>();
        GameVars::mainCamera = mainCamera;
        GameVars::fightCamera = fightCamera;
        CameraBindToMainCamera::recordFOVCount = 0;
    }
    // GameVars and RenderHooks are static, so the cameras and a busy hook would reach the next
    // test. They are dropped before the engine goes down.
    void TearDown() override {
        GameVars::Reset();
        RenderHooks::isSceneBusy = nullptr;
        EngineTest::TearDown();
    }
    Ref<SceneObject> rig;
    CameraController* controller = nullptr;
    Camera* mainCamera = nullptr;
    Camera* fightCamera = nullptr;
};

TEST_F(RigTest, SmoothMoveCoversAFixedShareEachFrameAndLandsWhenClose) {
    Frames(1);  // the controller's first frame
    ASSERT_EQ(CameraController::ins.Get(), controller);
    EXPECT_NE(controller->cameraRotate(), nullptr);
    EXPECT_NE(controller->cameraMove(), nullptr);

    // A share of 5.2 percent would cover just 0.00047 of the 0.009 in one frame. Arriving exactly,
    // with _needMove down, shows that a distance this small is closed in one step instead of being
    // approached without end.
    controller->SteMovePos({0.009f, 0, 0});
    Frames(1);
    EXPECT_EQ(rig->transform().position(), Vector3(0.009f, 0, 0));
    EXPECT_FALSE(controller->_needMove);

    // Thirty frames leave 0.948^30 of the way, whatever the frame time.
    rig->transform().SetPosition({0, 0, 0});
    controller->SteMovePos({100, 0, 0});
    // Frames of 1/10 and 1/60 second alternate, so a step scaled by frame time would miss the
    // expected value. 0.948^30 is about 0.2015, which puts the rig near 79.85.
    for (int i = 0; i < 30; ++i) FrameLoop::Instance().RunFrame(i % 2 ? 1.0 / 10 : 1.0 / 60);
    EXPECT_NEAR(rig->transform().position().x, 100 * (1 - std::pow(0.948, 30)), 0.01);

    // The target is still some 20 units off, so standing still for three frames shows that the
    // move itself has stopped.
    controller->UpdateNeedMove(false);
    Vector3 held = rig->transform().position();
    Frames(3);
    EXPECT_EQ(rig->transform().position(), held);
}

// The check is switched on early and waits: in Idle nothing is recorded, and the first frame in
// Fight stores the rig's pose, opens the orbit and drops the check. The binder's permission goes
// too, since it would go on writing the rig's transform.
TEST_F(RigTest, AFightCameraStateRecordsThePoseAndOpensTheOrbit) {
    AnimationDriver::Instance().Install();
    auto root = SceneObject::Create("SceneRoot");
    auto& animator = root->AddComponent<Animator>();
    auto states = Make<RuntimeAnimatorController>();
    states->AddState("Idle", Make<AnimationClip>(), 1, true);
    states->AddState("Fight", Make<AnimationClip>(), 1, true);
    states->defaultState = "Idle";
    animator.SetRuntimeAnimatorController(states);
    rig->transform().SetPosition({1, 2, 3});
    Frames(1);
    CameraRotate& rotate = *controller->cameraRotate();
    rotate.SetCheckCameraRotate(true);
    Frames(2);
    EXPECT_FALSE(rotate.canRotateCamera);  // not a fight state yet
    EXPECT_EQ(rotate.lastCameraPos, Vector3());

    animator.Play("Fight");
    Frames(1);
    EXPECT_EQ(rotate.lastCameraPos, Vector3(1, 2, 3));
    EXPECT_TRUE(rotate.canRotateCamera);
    EXPECT_FALSE(controller->isUpdateCameraInBindTrans);
    EXPECT_FALSE(rotate.checkCameraRotate);  // one shot

    // The open check re-armed the record: the next frame records the pose again.
    rig->transform().SetPosition({4, 5, 6});
    Frames(1);
    EXPECT_EQ(rotate.lastCameraPos, Vector3(4, 5, 6));
    // The re-armed record is spent by one pose. Had it stayed armed, lastCameraPos would follow
    // the rig here to (7, 8, 9).
    rig->transform().SetPosition({7, 8, 9});
    Frames(1);
    EXPECT_EQ(rotate.lastCameraPos, Vector3(4, 5, 6));
}

TEST_F(RigTest, ShakeSwingsAtFullStrengthThenFadesAndReturnsToRest) {
    CameraShake& shake = *controller->cameraShake();
    EXPECT_EQ(controller->cameraShake(), &shake);  // added once
    const float dt = 1.0f / 30;
    auto offset = [&] { return mainCamera->transform().localPosition().x; };

    // An attenuation share of 1 keeps the full amplitude: falls at once, rises by a
    // thousandth of the range a step, falls back in two.
    shake.StartShaking(10, 3, 5, 1, {1, 1, 1});
    shake.ShakeUpdate(dt);
    EXPECT_NEAR(offset(), -0.1f, 1e-6);
    EXPECT_EQ(mainCamera->transform().localPosition(), Vector3(offset(), offset(), offset()));
    // The range of 5 gives steps of 0.005, so the climb from -0.1 to 0.1 takes 0.2 / 0.005 = 40
    // updates. All 43 updates of this part last about 1.43 seconds, inside the 3 asked for.
    for (int i = 0; i < 40; ++i) shake.ShakeUpdate(dt);
    EXPECT_NEAR(offset(), 0.1f, 1e-4);
    shake.ShakeUpdate(dt);
    EXPECT_NEAR(offset(), 0.0f, 1e-4);
    shake.ShakeUpdate(dt);
    EXPECT_NEAR(offset(), -0.1f, 1e-4);

    // Half the time at full strength, then a linear fade toward a tenth; back at rest at the end.
    shake.StartShaking(10, 1, 5, 0.5f, {0, 1, 0});
    float early = 0, late = 0;
    // One second is 30 updates. The first 15 fall in the half at full strength; by update 26 the
    // fade is about 73 percent through, and an amplitude on its way from 0.1 to 0.01 is then near
    // 0.034. The loop also watches isShaking, since rounding in the summed time may end the shake
    // a step early.
    for (int i = 0; i < 30 && shake.isShaking; ++i) {
        shake.ShakeUpdate(dt);
        float v = std::fabs(mainCamera->transform().localPosition().y);
        if (i < 15) early = std::max(early, v);
        if (i >= 25) late = std::max(late, v);
    }
    EXPECT_NEAR(early, 0.1f, 1e-4);
    EXPECT_LT(late, 0.05f);
    EXPECT_FALSE(shake.isShaking);
    EXPECT_EQ(mainCamera->transform().localPosition(), Vector3());
}

TEST_F(RigTest, InvalidShakeStopsTheRunningOneAndStartsNothing) {
    CameraShake& shake = *controller->cameraShake();
    struct Case {
        int level;
        float time, range;
    };
    for (Case c : {Case{0, 1, 5}, Case{10, 0, 5}, Case{10, 1, 0}}) {
        shake.StartShaking(10, 1, 5, 0.5f, {1, 1, 1});
        // One update moves the camera off its rest position; otherwise the zero position below
        // would not show that the running shake was undone.
        shake.ShakeUpdate(0.1f);
        shake.StartShaking(c.level, c.time, c.range, 0.5f, {1, 1, 1});
        EXPECT_FALSE(shake.isShaking);
        shake.ShakeUpdate(0.1f);
        EXPECT_EQ(mainCamera->transform().localPosition(), Vector3());
    }
}

TEST_F(RigTest, OrbitLimitsAreReadAgainOnEveryOpen) {
    Frames(1);
    CameraRotate& rotate = *controller->cameraRotate();
    rig->transform().SetEulerAngles({30, 10, 0});
    rig->transform().SetPosition({0, 5, -5});
    // The second pass opens the orbit from the same pose. Limits built on the earlier ones would
    // drift, 45 becoming 60, whereas reading the pose afresh gives 30 + 15 = 45 and 30 - 15 = 15
    // for x, and 25 and -5 around 10 for y, both times.
    for (int i = 0; i < 2; ++i) {
        rotate.OpenRotateCamera(true);
        // No client parameters: 15 degrees each way around the pose; no "Cam_Pos": the default centre.
        EXPECT_NEAR(rotate.xAngleLimitUp, 45, 1e-3);
        EXPECT_NEAR(rotate.xAngleLimitDown, 15, 1e-3);
        EXPECT_NEAR(rotate.yAngleLeftLimit, 25, 1e-3);
        EXPECT_NEAR(rotate.yAngleRightLimit, -5, 1e-3);
        EXPECT_NEAR(rotate.zoomParam, 2, 1e-6);
    }
    EXPECT_EQ(rotate.sceneCenterPoint, CameraRotate::kDefaultCentre);
    EXPECT_FALSE(controller->isUpdateCameraInBindTrans);
    EXPECT_TRUE(rotate.canRotateCamera);
    rotate.HandleInput(100, 100);
    EXPECT_NEAR(rotate.curZoomData.xAngle, 45, 1e-3);
    EXPECT_NEAR(rotate.curZoomData.yAngle, 25, 1e-3);
}

// The users share one record instead of each keeping the value it found. With private copies, view
// a would put back 50 while view b is still up, and view b, having found 30, would leave 30
// behind. Here the latest value set wins, and 50 returns when the count reaches zero.
TEST_F(RigTest, FieldOfViewUsersRestoreTheRecordOnlyWhenTheLastLeaves) {
    mainCamera->SetFieldOfView(50);
    auto a = SceneObject::Create("view a");
    auto& first = a->AddComponent<CameraFieldView>();
    first.SetFieldOfView(30);
    auto b = SceneObject::Create("view b");
    b->AddComponent<CameraFieldView>().SetFieldOfView(40);
    EXPECT_EQ(fightCamera->fieldOfView(), 40);
    first.SetEnabled(false);
    EXPECT_EQ(mainCamera->fieldOfView(), 40);
    b->GetComponent<CameraFieldView>()->SetEnabled(false);
    EXPECT_EQ(mainCamera->fieldOfView(), 50);
    EXPECT_EQ(fightCamera->fieldOfView(), 50);

    // A bound overlay camera shares the same record.
    auto overlay = SceneObject::Create("ui camera");
    auto& camera = overlay->AddComponent<Camera>();
    camera.SetFieldOfView(25);
    auto& bind = overlay->AddComponent<CameraBindToMainCamera>();
    // By now the binder has made its camera an overlay, stacked it and passed on its 25. The
    // record was given back above, so 50 is recorded afresh.
    Frames(2);
    EXPECT_EQ(mainCamera->fieldOfView(), 25);
    EXPECT_EQ(camera.renderType, CameraRenderType::Overlay);
    ASSERT_EQ(mainCamera->cameraStack().size(), 1u);
    bind.SetEnabled(false);
    EXPECT_EQ(mainCamera->fieldOfView(), 50);
}

TEST_F(RigTest, BoundCamerasJoinAfterTheFirstOverlayAndLeaveWhenDestroyed) {
    auto ui = SceneObject::Create("UI camera");
    auto& uiCamera = ui->AddComponent<Camera>();
    uiCamera.renderType = CameraRenderType::Overlay;
    // The expected order is {fight, view, UI}: the newcomer goes in at index 1, so a binder that
    // simply appended its camera would fail here.
    mainCamera->cameraStack() = {fightCamera, &uiCamera};
    auto view = SceneObject::Create("view camera");
    view->SetTag("MainCamera");  // a view made from the main camera's template
    view->AddComponent<Camera>();
    view->AddComponent<CameraBindToMainCamera>();
    Frames(1);
    EXPECT_EQ(view->tag(), "Untagged");
    ASSERT_EQ(mainCamera->cameraStack().size(), 3u);
    EXPECT_EQ(mainCamera->cameraStack()[1].Get(), view->GetComponent<Camera>());
    EXPECT_EQ(mainCamera->cameraStack()[2].Get(), &uiCamera);  // the UI stays last
    DestroyImmediate(view.Get());
    EXPECT_EQ(mainCamera->cameraStack().size(), 2u);
}

TEST_F(RigTest, OnlyTheHighestOverlayWithPostProcessingKeepsIt) {
    auto& control = mainCamera->sceneObject().AddComponent<CameraPostRenderingControl>();
    Camera* overlays[3];
    for (int i = 0; i < 3; ++i) {
        auto o = SceneObject::Create("overlay");
        overlays[i] = &o->AddComponent<Camera>();
        overlays[i]->renderType = CameraRenderType::Overlay;
        overlays[i]->filterRenderPostProcessing = true;
    }
    // Overlay 2 has no post-processing to keep, overlay 1 is the highest that has it, and overlay
    // 0 below stays filtered. All three start filtered, so a false afterwards is the control's
    // doing.
    overlays[0]->renderPostProcessing = overlays[1]->renderPostProcessing = true;
    mainCamera->cameraStack() = {overlays[0], overlays[1], overlays[2]};
    // Arrives by name, as the binders send it.
    mainCamera->sceneObject().SendMessage("OnCameraStackChange");
    EXPECT_TRUE(overlays[0]->filterRenderPostProcessing);
    EXPECT_FALSE(overlays[1]->filterRenderPostProcessing);
    EXPECT_FALSE(overlays[2]->filterRenderPostProcessing);

    // A base camera drawing into a texture filters every overlay; it is itself cleared.
    auto textured = SceneObject::Create("texture camera");
    auto& texture = textured->AddComponent<Camera>();
    texture.targetTexture = Make<RenderTexture>(8, 8);
    texture.filterRenderPostProcessing = true;
    // Six cameras exist now: main, fight, three overlays and the texture camera. With more than
    // three the texture rule takes over, and overlays 1 and 2 go back to filtered.
    control.OnCameraRenderChange();
    for (Camera* c : overlays) EXPECT_TRUE(c->filterRenderPostProcessing);
    EXPECT_FALSE(texture.filterRenderPostProcessing);
}

// The boundary of the camera count: main, fight and texture camera make exactly three. The test
// after this one has a fourth camera and gets the other result.
TEST_F(RigTest, ThreeCamerasWithATextureCameraTakeTheOrdinaryRule) {
    auto textured = SceneObject::Create("texture camera");
    auto& texture = textured->AddComponent<Camera>();
    texture.targetTexture = Make<RenderTexture>(8, 8);
    texture.filterRenderPostProcessing = true;
    fightCamera->renderType = CameraRenderType::Overlay;
    fightCamera->filterRenderPostProcessing = true;
    mainCamera->cameraStack() = {fightCamera};
    mainCamera->sceneObject().AddComponent<CameraPostRenderingControl>().OnCameraRenderChange();
    EXPECT_TRUE(texture.filterRenderPostProcessing);   // untouched
    EXPECT_FALSE(fightCamera->filterRenderPostProcessing);  // the ordinary rule cleared it
}

TEST_F(RigTest, TextureCameraDrawsIntoAnHdrImageAndTellsTheMainCamera) {
    Screen::SetSize(720, 1280);
    mainCamera->sceneObject().AddComponent<CameraPostRenderingControl>();
    fightCamera->renderType = CameraRenderType::Overlay;
    mainCamera->cameraStack() = {fightCamera};
    auto ui = SceneObject::Create("ui camera");
    ui->AddComponent<Camera>();  // the third camera of the boot scene
    auto view = SceneObject::Create("model view");
    auto& camera = view->AddComponent<Camera>();
    camera.filterRenderPostProcessing = true;
    auto& toTexture = view->AddComponent<RenderCameraToTexture>();
    // Has to be set before the first frame, which makes the texture; full screen then means the
    // 720 by 1280 set above.
    toTexture.isFullScreen = true;
    Frames(1);
    ASSERT_TRUE(camera.targetTexture);
    EXPECT_EQ(camera.targetTexture->width(), 720);
    EXPECT_EQ(camera.targetTexture->height(), 1280);
    EXPECT_TRUE(camera.targetTexture->isHdr());
    EXPECT_EQ(camera.targetTexture->depth(), 24);
    // The message reached the main camera: four cameras, one drawing into a texture.
    EXPECT_FALSE(camera.filterRenderPostProcessing);
    EXPECT_TRUE(fightCamera->filterRenderPostProcessing);
    toTexture.Start();  // once only
    EXPECT_EQ(camera.targetTexture, toTexture.renderTexture);

    auto bare = SceneObject::Create("no camera");
    auto& lonely = bare->AddComponent<RenderCameraToTexture>();
    Frames(1);
    EXPECT_FALSE(lonely.enabled());
}

TEST_F(RigTest, BindTransformFollowsOnlyWhileTheControllerAllowsIt) {
    Frames(1);
    auto cutscene = SceneObject::Create("cut-scene camera");
    cutscene->transform().SetPosition({3, 4, 5});
    auto& bind = cutscene->AddComponent<CameraBindTransform>();
    Frames(1);
    EXPECT_EQ(CameraBindTransform::ins.Get(), &bind);
    EXPECT_EQ(rig->transform().position(), Vector3(3, 4, 5));

    controller->isUpdateCameraInBindTrans = false;
    cutscene->transform().SetPosition({7, 7, 7});
    // Two frames toward x = 1 from x = 3 leave 2 * 0.948^2, about 1.80, so the rig stands near
    // 2.80. Had the binder still written the pose, x would be 7.
    controller->SteMovePos({1, 0, 0});
    Frames(2);
    EXPECT_LT(rig->transform().position().x, 3.1f);  // the controller's move, not the binder's
    EXPECT_GT(rig->transform().position().x, 2.0f);
}

// Default is bit 0 and UI is bit 5. Culling an absent layer must leave 32 alone, where a toggle
// would make it 33; adding Default twice gives 33, where plain addition would give 34.
// CameraOnlyLayer replaces the whole mask, so just 256 remains.
TEST_F(RigTest, CullMaskEditsByLayerName) {
    Camera& c = *mainCamera;
    c.cullingMask = 1 << 5;
    CameraCullMask::CameraCullLayer(&c, "Default");
    EXPECT_EQ(c.cullingMask, 1 << 5);
    CameraCullMask::CameraAddLayer(&c, "Default");
    CameraCullMask::CameraAddLayer(&c, "Default");
    EXPECT_EQ(c.cullingMask, (1 << 5) | 1);
    CameraCullMask::CameraCullLayer(&c, "UI");
    EXPECT_EQ(c.cullingMask, 1);
    CameraCullMask::CameraOnlyLayer(&c, "Layer8");
    EXPECT_EQ(c.cullingMask, 1 << 8);
}

TEST_F(RigTest, GyroParallaxSlidesTheLookAtPointAndDriftsBack) {
    Input::SetGyroGravity({0, 0, -1});
    auto& gyro = mainCamera->sceneObject().AddComponent<CameraAutoGyro>();
    Frames(1);
    ASSERT_TRUE(gyro.lookAtObj);
    Vector3 rest = gyro.m_startPos;
    EXPECT_NEAR(rest.z, 6, 1e-4);  // six units ahead of the camera at the origin
    Input::SetGyroGravity({0.5f, 0, -1});
    Frames(1);
    EXPECT_NEAR(gyro.lookAtObj->transform().position().x, rest.x + 0.2f, 1e-4);
    EXPECT_NEAR(gyro.m_startGravity.x, 0.025f, 1e-5);  // 5 percent of the difference
    // The reference closes on the new reading by 5 percent of what is left each frame, so after 61
    // frames the difference is down from 0.5 to about 0.022, and the parallax fades although the
    // device stays tilted.
    Frames(60);
    EXPECT_LT(gyro.lookAtObj->transform().position().x, rest.x + 0.1f);
    // The gyro switch is global input state, so the component has to turn it off when it goes.
    DestroyImmediate(&gyro);
    EXPECT_FALSE(Input::gyroEnabled);
}

}  // namespace
}  // namespace mavo::testing
