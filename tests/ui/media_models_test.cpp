// Models in the UI: heroes and effects rendered off screen into a texture widget, models drawn
// in a panel between widgets, and the turn-by-drag that runs out when the finger lets go.

#include "character/avatar_control_ui.h"
#include "media_world.h"
#include "platform/graphics/renderer.h"
#include "ui/ui_model_render.h"
#include "ui/ui_model_texture.h"
#include "ui/ui_model_util.h"

namespace mavo::testing {
namespace {

// The hero table gets three rows that differ in model, scale list and placement list, and the
// tests show them through texture widgets or a panel model. A texture widget's model stands on a
// shared stage and is found through a static table keyed by the widget's instance id. RenderNpc
// builds the model's holder at once, so positions and scales can be checked without running
// frames; only the test that looks at pixels waits for the animator. The drag test needs no scene
// objects, as it steps a ModelSpin by hand.
class MediaModels : public MediaWorld {
protected:
    void SetUp() override {
        MediaWorld::SetUp();
        panelObject = &Child(*uiRoot, "Panel");
        panelObject->AddComponent<UIPanel>();
        AddHeroRow(1, "hero", {}, {0, 1.0f, 0});
        AddHeroRow(2, "hero", {1.5f});
        AddHeroRow(3, "mage", {}, {0, 0.9f, 0, 1.4f, 0, 90, 0});
    }
    UIModelTexture& TextureWidget(const std::string& name, int w, int h, Vector3 pos = {}) {
        SceneObject& o = Child(*panelObject, name, pos);
        auto& widget = o.AddComponent<UIModelTexture>();
        // The size is set before any model is asked for, because the render texture takes it when
        // first needed and does not follow later changes.
        widget.SetDimensions(w, h);
        return widget;
    }
    static void ExpectAt(AvatarControlUI* model, Vector3 where) {
        // A fatal assertion leaves only this helper, which must therefore return void; the calling
        // test carries on.
        ASSERT_NE(model, nullptr);
        EXPECT_LT(Vector3::Distance(model->Pos(), where), 0.01f) << model->Pos().x << " " << model->Pos().y;
    }
    /// The model a texture widget shows on the stage, once made.
    static AvatarControlUI* ModelOf(UIModelTexture& widget) {
        // A plain find adds no entry to the shared table. Null can mean either no entry or an
        // entry whose model is not made.
        auto it = UIModelUtil::s_dicModelData.find(widget.instId());
        return it == UIModelUtil::s_dicModelData.end() ? nullptr : it->second->m_uiAvatar.Get();
    }
    SceneObject* panelObject = nullptr;
};

TEST_F(MediaModels, TextureWidgetsSizeTheirTextureAndReadThePlacementList) {
    // The render texture is made from the widget's size when it is first needed.
    Ref<SceneObject> holder = SceneObject::Create("holder");
    auto& small = holder->AddComponent<UIModelTexture>();
    EXPECT_EQ(small.renderTexture().width(), 120) << "a 100 x 100 widget, times 1.2";
    small.SetDimensions(800, 600);
    // Dropping the texture forces a new one at the next call. 800 x 600 times 1.2 gives 960 x 720.
    small.m_renderTex = nullptr;
    EXPECT_EQ(small.renderTexture().width(), 960);
    EXPECT_EQ(small.renderTexture().height(), 720);
    small.SetDimensions(1200, 600);
    small.m_renderTex = nullptr;
    EXPECT_EQ(small.renderTexture().width(), 1200) << "a side of 1024 or more: no factor";
    // One long side switches the factor off for both: the height stays 600 instead of becoming
    // 720.
    EXPECT_EQ(small.renderTexture().height(), 600);

    UIModelTexture& widget = TextureWidget("three", 200, 200);
    widget.RenderNpc(1, 0, "Stand");
    // Row 1 lists 0 for z, yet the stare position has 10 there.
    EXPECT_EQ(widget.m_renderInfo->blendModelStarePos(), Vector3(0, 1, 10)) << "three entries: the stare position";
    EXPECT_FLOAT_EQ(widget.m_renderInfo->cameraSize, 1.55f) << "but not the camera size";
    widget.RenderNpc(3, 0, "Stand");
    EXPECT_FLOAT_EQ(widget.m_renderInfo->cameraSize, 1.4f);
    EXPECT_EQ(widget.m_data->m_angle, Vector3(0, 90, 0)) << "seven entries: the angles too";
    // The camera size comes from the caller if it is not 0, then from the list's fourth entry,
    // then from the default of 1.55. Here 2.5 beats the list's 1.4.
    widget.RenderNpc(3, 2.5f, "Stand");
    EXPECT_FLOAT_EQ(widget.m_renderInfo->cameraSize, 2.5f) << "the caller's size wins";
    widget.RenderNpc(77, 0, "Stand");
    EXPECT_EQ(widget.m_data->m_npcId, 0) << "an unknown hero shows nothing";
}

TEST_F(MediaModels, StageModelsStandApartAndAHeroOfTheSameModelIsOnlyRescaled) {
    UIModelTexture& first = TextureWidget("first", 200, 300);
    UIModelTexture& second = TextureWidget("second", 200, 300);
    first.RenderNpc(1, 0, "Stand");
    second.RenderNpc(3, 0, "Stand");
    AvatarControlUI* a = ModelOf(first);
    AvatarControlUI* b = ModelOf(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ExpectAt(a, {0, 10000, 0});
    ExpectAt(b, {1000, 10000, 0});  // the second stands 1000 units to the right
    EXPECT_FLOAT_EQ(a->m_goRoot->transform().localScale().x, 1) << "an empty scale list gives 1";

    // Rows 1 and 2 name the same model and differ in scale, so the existing avatar is reused and
    // only its scale goes from 1 to 1.5.
    first.RenderNpc(2, 0, "Stand");
    EXPECT_EQ(ModelOf(first), a) << "same model id: the model is kept";
    EXPECT_FLOAT_EQ(a->m_goRoot->transform().localScale().x, 1.5f) << "and rescaled";

    // Clearing drops the first model at once but leaves the other at x 1000, even though it is now
    // alone on the stage.
    first.ClearModel();
    EXPECT_EQ(ModelOf(first), nullptr);
    ExpectAt(b, {1000, 10000, 0});  // re-spacing waits for the next model
    // The new model takes the first place again, and the walk puts each where it belongs.
    first.RenderNpc(1, 0, "Stand");
    ExpectAt(ModelOf(first), {0, 10000, 0});
    ExpectAt(ModelOf(second), {1000, 10000, 0});
}

TEST_F(MediaModels, AReleasedDragRunsOutAndOneFramesSpeedIsCapped) {
    ModelSpin spin;
    // The turn is the drag distance times the factor: -10 times -1 gives 10 degrees.
    spin.Drag(-10, -1, true);
    std::vector<float> turns;
    // The bound keeps a spin that never stops from hanging the test; the size check below then
    // fails instead.
    for (int i = 0; i < 40; ++i) {
        float y = spin.Step(true, false).y;
        if (y == 0) break;
        turns.push_back(y);
    }
    ASSERT_GE(turns.size(), 4u);
    EXPECT_FLOAT_EQ(turns[0], 10);
    EXPECT_FLOAT_EQ(turns[1], 8);
    EXPECT_FLOAT_EQ(turns[2], 6.4f);
    EXPECT_FLOAT_EQ(turns[3], 5.12f);
    EXPECT_LT(turns.size(), 40u) << "stops once below 0.1";
    // Dividing by 0.8 gives the speed one frame earlier, which must still have been at least 0.1.
    // From 10, the speeds near the end are about 0.115, 0.092 and 0.074: 0.092 may be the last
    // turn, 0.074 may not.
    EXPECT_GE(std::fabs(turns.back()) / 0.8f, 0.1f);

    spin.Drag(100, -1, true);
    EXPECT_FLOAT_EQ(spin.Step(true, false).y, -40) << "capped at 40 degrees a frame";
    // A new spin discards the speed left over from the capped drag, which would otherwise run on
    // into the next checks.
    spin = ModelSpin();
    // While pressed, the speed does not fade by 0.8 a frame; it holds for one more frame and then
    // drops to 0.
    spin.m_onPress = true;
    spin.Drag(5, -1, true);
    EXPECT_FLOAT_EQ(spin.Step(true, false).y, -5);
    EXPECT_FLOAT_EQ(spin.Step(true, false).y, -5) << "a frame held still turns once more";
    EXPECT_FLOAT_EQ(spin.Step(true, false).y, 0) << "then stops under the finger";
    spin.Drag(5, -1, false);
    EXPECT_FLOAT_EQ(spin.Step(false, false).y, 0) << "no turning while dragging is off";
}

TEST_F(MediaModels, HeroesShowOnTheirTextureAndInThePanelAndComeBackAfterADisable) {
    UIModelTexture& widget = TextureWidget("portrait", 300, 400, {-170, 300, 0});
    widget.RenderNpc(1, 0, "Stand");
    SceneObject& inPanel = Child(*panelObject, "in panel", {170, -300, 0});
    auto& model = inPanel.AddComponent<UIModelRender>();
    model.SetDepth(5);
    model.RenderNpc(3, 120, "Stand");
    // Only the portrait's hero is waited for. Its avatar appears before its animator, so both are
    // tested before use.
    ASSERT_TRUE(FramesUntil([&] {
        AvatarControlUI* hero = ModelOf(widget);
        return hero && hero->m_avatarControl && hero->m_avatarControl->mainAnimator() != nullptr;
    }));
    Frames(5);
    Screenshot("media_models.png");
    // The portrait's texture holds the figure against a clear background.
    RenderTexture& texture = widget.renderTexture();
    GraphicsDevice::Instance().SetRenderTarget(&texture);
    std::vector<uint8_t> pixels = texture.ReadPixels();
    // The target is reset before the screen is sampled further down.
    GraphicsDevice::Instance().SetRenderTarget(nullptr);
    int drawn = 0;
    // The walk starts at byte 3 and steps by 4, so it counts the pixels whose alpha is above 0.
    for (size_t i = 3; i < pixels.size(); i += 4) drawn += pixels[i] > 0;
    // A quarter of the byte count is the pixel count, and a fiftieth of that is 2 percent. For 300
    // x 400 the texture is 360 x 480, so more than 3456 pixels must be covered.
    EXPECT_GT(drawn, static_cast<int>(pixels.size() / 4 / 50)) << "the figure covers part of the texture";
    EXPECT_LT(drawn, static_cast<int>(pixels.size() / 4)) << "the background stays clear";
    // It is enough that one of the two points differs from the background, since the figure need
    // not cover both.
    EXPECT_FALSE(Near(At({-170, 300, 0}), Color(0, 0, 0.2f, 1)) && Near(At({-170, 200, 0}), Color(0, 0, 0.2f, 1)))
        << "the portrait shows on screen";

    // Known by handle, not address: the allocator may place the rebuilt model where the first stood.
    Handle<AvatarControlUI> built(model.currRenderModel->m_uiAvatar.Get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->m_atRoot->layer(), inPanel.layer());
    inPanel.SetActive(false);
    // The render model object survives the disable and only its type is reset, so it can be read
    // again after enabling.
    EXPECT_EQ(model.currRenderModel->m_renderType, ModelRenderType::NON) << "disabled: the model goes";
    inPanel.SetActive(true);
    // No new RenderNpc call is made: enabling alone rebuilds the model, and does so before any
    // frame runs.
    AvatarControlUI* rebuilt = model.currRenderModel->m_uiAvatar.Get();
    ASSERT_NE(rebuilt, nullptr) << "enabled again: built again";
    EXPECT_NE(built.Get(), rebuilt) << "the disabled model came back instead of a new one";
}

}  // namespace
}  // namespace mavo::testing
