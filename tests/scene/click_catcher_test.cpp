// The full-screen click catcher of the scene host: rays from the main camera through the
// pointer into boxes and characters, the screen bounds, and the scene box's name check.

#include "platform/engine/engine.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_widget.h"
#include "render/render_camera_to_texture.h"
#include "scene/camera_on_click_control.h"
#include "scene/ui_panel_main_city.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;

class ClickCatcher : public SceneWorld {
protected:
    void SetUp() override {
        SceneWorld::SetUp();
        LayerMask::SetLayerName(10, "Character");
        Screen::SetSize(720, 1080);
        cameraObject = SceneObject::Create("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        GameVars::mainCamera = Handle<Camera>(&cameraObject->AddComponent<Camera>());
        // The host, made the way the module table makes it.
        Lua(R"(AppFacade.instance:SendNotification("HANDLE_MODULE", ModuleParams("MainCityModule", ModuleParams.act_Open)))");
        ASSERT_TRUE(PumpUntil([] { return bool(MainCityModule::instance); })) << LastError();
        SceneClick::characterIdOf = [](SceneObject& hit, uint32_t& id) {
            if (hit.name().rfind("hero ", 0) != 0) return false;
            id = static_cast<uint32_t>(std::stoul(hit.name().substr(5)));
            return true;
        };
    }
    void TearDown() override {
        SceneClick::characterIdOf = nullptr;
        SceneWorld::TearDown();
    }
    SceneObject& Solid(const std::string& name, int layer, float z) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetPosition({0, 0, z});
        object->AddComponent<BoxCollider>().SetSize({2, 2, 0.5f});
        held.push_back(object);
        return *object;
    }
    void Click(float x, float y) {
        UICamera::lastEventPosition = {x, y};
        Host()->uiMainCity->OnClick();
    }
    std::vector<std::string> Clicks() const {
        std::vector<std::string> kept;
        for (const std::string& line : notices->lines)
            if (line.find("CLICKED") != std::string::npos) kept.push_back(line);
        return kept;
    }

    Ref<SceneObject> cameraObject;
    std::vector<Ref<SceneObject>> held;
};

TEST_F(ClickCatcher, TheCatcherCoversTheScreenUnderTheUiRoot) {
    UIPanelMainCity& catcher = *Host()->uiMainCity;
    EXPECT_EQ(catcher.sceneObject().name(), "UIPanelMainCity");
    EXPECT_EQ(catcher.transform().parent(), &GameVars::uiRoot->transform());
    EXPECT_EQ(catcher.cityModule.Get(), Host());
    UIWidget* widget = catcher.sceneObject().GetComponent<UIWidget>();
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->width(), 2000);
    EXPECT_EQ(widget->height(), 1200);
}

TEST_F(ClickCatcher, TheFirstColliderOnTheRayIsReported) {
    Solid("hero 7", 10, 5);
    Click(360, 540);
    Solid("Door_1", 5, 0).AddComponent<UISceneBoxClick>();
    Click(360, 540);
    // A character carries its id; both notices also reach the scripts.
    EXPECT_THAT(Clicks(), ElementsAre("CHARACTER_CLICKED 7", "UISCENEBOX_CLICKED Door_1"));
    EXPECT_THAT(ScriptLog(), ::testing::IsSupersetOf({"notice CHARACTER_CLICKED 7", "notice UISCENEBOX_CLICKED Door_1"}));
}

TEST_F(ClickCatcher, ClicksOffTheScreenOrOnObjectsWithoutMeaningReportNothing) {
    Solid("hero 3", 10, 5);
    Click(360, 1081);  // one pixel below the screen's edge
    Click(-1, 540);
    Solid("Wall", 5, 0);  // on the box layer without being a box
    Click(360, 540);
    EXPECT_TRUE(Clicks().empty());
    held.back()->AddComponent<UISceneBoxClick>();
    held.back()->GetComponent<BoxCollider>()->SetSize({50, 50, 0.5f});
    Click(360, 1080);  // the edge itself counts
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(ClickCatcher, SceneBoxesMoveToTheUiLayerAndBadNamesAreLogged) {
    for (auto [name, bad] : {std::pair{"3_12", true}, {"Door_1", false}, {"门_2", true}, {"Gate门", false}}) {
        SCOPED_TRACE(name);
        errors.clear();
        SceneObject& box = Solid(name, 0, 0);
        box.AddComponent<UISceneBoxClick>();
        Frame();
        EXPECT_EQ(box.layer(), 5);
        EXPECT_EQ(!errors.empty() && errors.back() == "名字格式错误", bad);
    }
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

/// The animation stage as the catcher sees it: its camera and the clicks it hears.
class StageLog final : public Object, public AnimationClickTarget {
public:
    Handle<Camera> camera;
    std::vector<uint32_t> clicked;
    Camera* StageCamera() const override { return camera.Get(); }
    void OnClickCharacter(uint32_t id) override { clicked.push_back(id); }
};

TEST_F(ClickCatcher, TheAnimationCatcherReportsCharactersOnItsStageLayerToTheStage) {
    LayerMask::SetLayerName(16, "Animation");
    auto stage = Make<StageLog>();
    Ref<SceneObject> stageCamera = SceneObject::Create("Stage Camera");
    stageCamera->transform().SetPosition({0, 0, -10});
    stage->camera = Handle<Camera>(&stageCamera->AddComponent<Camera>());
    UIPanelAnimation& catcher = UIPanelAnimation::Create();
    EXPECT_EQ(catcher.sceneObject().name(), "UIPanelAnimation");
    catcher.animationModule = stage.Get();
    catcher.animationModuleObject = Handle<Object>(stage.Get());
    Solid("hero 5", 10, 3);   // a map character: not on the stage's layer
    Solid("hero 9", 16, 6);
    UICamera::lastEventPosition = {360, 540};
    catcher.OnClick();
    EXPECT_EQ(stage->clicked, std::vector<uint32_t>{9});
    EXPECT_TRUE(Clicks().empty()) << "the host hears nothing of the stage";
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

// A UI area showing a scene camera's picture: the first camera under its parent is bound and
// drawn into a "sceneBG" texture, and a click on the picture goes into that camera's scene,
// scaled from screen pixels to the picture's.
TEST_F(ClickCatcher, AnAreaShowsTheCameraUnderItsParentAndClicksThroughIt) {
    LayerMask::SetLayerName(12, "UEffectScene");
    LayerMask::SetLayerName(15, "UEffectModel");
    Ref<SceneObject> view = SceneObject::Create("View");
    held.push_back(view);
    Ref<SceneObject> rig = SceneObject::Create("Rig");
    rig->transform().SetParent(&view->transform(), false);
    rig->transform().SetPosition({0, 0, -10});
    Camera& sceneCamera = rig->AddComponent<Camera>();
    sceneCamera.SetEnabled(false);
    Ref<SceneObject> area = SceneObject::Create("Area");
    area->transform().SetParent(&view->transform(), false);
    auto& control = area->AddComponent<CameraOnClickControl>();
    control.depth = 7;
    Frame();

    ASSERT_EQ(control.bindCamera.Get(), &sceneCamera);
    EXPECT_TRUE(sceneCamera.enabled());
    EXPECT_EQ(sceneCamera.cullingMask, (1 << 12) | (1 << 15));
    auto* toTexture = rig->GetComponent<RenderCameraToTexture>();
    ASSERT_TRUE(toTexture && toTexture->renderTexture);
    const int active = GameVars::uiRoot->activeHeight();
    EXPECT_FLOAT_EQ(control.m_scale, static_cast<float>(active) / 1080);
    Transform* picture = area->transform().Find("sceneBG");
    ASSERT_NE(picture, nullptr);
    auto* widget = picture->sceneObject().GetComponent<UITexture>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->depth(), 7);
    EXPECT_EQ(widget->mainTexture()->liveTexture.Get(), toTexture->renderTexture.Get());
    EXPECT_EQ(widget->width(), toTexture->renderTexture->width());
    EXPECT_EQ(widget->height(), active);
    control.SetupPicture();
    EXPECT_EQ(area->transform().childCount(), 1) << "one picture only";

    // The camera's picture is the UI root's height at the screen's aspect: the centre of the
    // screen is the centre of the picture.
    Solid("hero 4", 10, 5);
    UICamera::lastEventPosition = {360, 540};
    control.OnClick();
    Solid("Gate_2", 5, 0).AddComponent<UISceneBoxClick>();
    control.OnClick();
    UICamera::lastEventPosition = {360, 1081};
    control.OnClick();  // off the screen
    std::vector<std::string> heard;
    for (const std::string& line : ScriptLog())
        if (line.find("CLICKED") != std::string::npos) heard.push_back(line);
    EXPECT_THAT(heard, ElementsAre("notice CHARACTER_CLICKED 4", "notice UISCENEBOX_CLICKED Gate_2"));
    EXPECT_TRUE(Clicks().empty()) << "the scripts alone hear the picture's clicks";
}

}  // namespace
}  // namespace mavo::testing
