// Effects among widgets: made from the effect table under a view, kept by an effect widget
// inside its draw call's band of render queues, switched to the clip variant of their
// particle shader and cut by the panel, and the toolbox's grey-out and tweens.

#include "effects/u_effect_movie.h"
#include "media_world.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/shader.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_tweener.h"
#include "ui/ui_effect_util.h"
#include "ui/ui_effect_widget.h"

namespace mavo::testing {
namespace {

// Each test starts with one fresh panel under the UI root. A test first adds rows to the effect
// table, then has the toolbox or an effect widget build effects from those ids. Loaded() runs
// frames until the effect's player is ready and hands its mesh filters a quad. Further frames let
// the panel build its draw calls and the widget adjust queues and shaders, and only then are
// materials or screen colours checked.
class MediaEffects : public MediaWorld {
protected:
    void SetUp() override {
        // The base goes first, because the panel is hung under uiRoot, which is dereferenced on
        // the next line.
        MediaWorld::SetUp();
        SceneObject& panelObject = Child(*uiRoot, "Panel");
        panel = &panelObject.AddComponent<UIPanel>();
    }
    /// The effect under `holder` once its view exists, with the quad's mesh given.
    UEffectMovie* Loaded(SceneObject& holder) {
        UEffectMovie* player = nullptr;
        // A timeout is recorded as a failure but does not leave the function, hence the null check
        // after it. The player is looked up again on each try, since it may not exist in the first
        // frames.
        EXPECT_TRUE(FramesUntil([&] {
            player = holder.GetComponentInChildren<UEffectMovie>(true);
            return player && player->isLoaded();
        }));
        if (!player) return nullptr;
        // The filters are collected only after the wait, so those that came with the loaded effect
        // are included. Tests that compare screen colours need this step.
        for (MeshFilter* f : holder.GetComponentsInChildren<MeshFilter>(true)) f->SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
        return player;
    }
    UIPanel* panel = nullptr;
};

TEST_F(MediaEffects, RecordsPlaceEffectsAndTheWidgetKeepsTheRecordsScale) {
    AddEffectRow(501, "fx_quad", Vector3(0, 2, 0));
    AddEffectRow(502, "fx_quad", Vector3(0, 0, 0));
    SceneObject& mount = Child(panel->sceneObject(), "mount");
    // The record's scale (0, 2, 0) is filled axis by axis here: y keeps 2, while x and z become 1.
    SceneObject* plain = UIEffectUtil::CreateEffect(&mount.transform(), 501, false, true, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform().localScale(), Vector3(1, 2, 1)) << "an unset axis reads as 1";
    EXPECT_EQ(plain->layer(), 8);
    // An id without a row and an empty name both give null, not an empty object, so callers have
    // to check the result.
    EXPECT_EQ(UIEffectUtil::CreateEffect(&mount.transform(), 999, false, true, 0), nullptr);
    EXPECT_EQ(UIEffectUtil::CreateEffectByName(&mount.transform(), "", false, true, 0), nullptr);

    SceneObject* scaled = UIEffectUtil::CreateEffectByScale(&mount.transform(), 501, Vector3(), false, true, 0);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->transform().localScale(), Vector3(1, 2, 1)) << "a zero scale takes the record's";

    auto& widget = Child(mount, "widget").AddComponent<UIEffectWidget>();
    widget.SetEffId(501);
    ASSERT_TRUE(widget.m_goLastEff);
    // Unlike the toolbox calls above, the widget does not fill single axes. One positive axis is
    // enough for it to take the whole record, zeros included; only a record like 502, with none,
    // becomes (1, 1, 1). No frame runs in between, so the object is there as soon as SetEffId
    // returns.
    EXPECT_EQ(widget.m_goLastEff->transform().localScale(), Vector3(0, 2, 0)) << "the widget keeps the record as it is";
    SceneObject* first = widget.m_goLastEff.Get();
    widget.SetEffId(501);
    EXPECT_EQ(widget.m_goLastEff.Get(), first) << "the same id twice makes the effect once";
    widget.SetEffId(502);
    EXPECT_EQ(widget.m_goLastEff->transform().localScale(), Vector3(1, 1, 1)) << "no positive axis: one";

    // A widget node replaces the mount's old one even when not asked to destroy old effects.
    SceneObject* node = UIEffectUtil::CreateEffectByUIEffectWidget(&mount.transform(), 501, false, true, 0, 3, 200, 100, 4);
    ASSERT_NE(node, nullptr);
    SceneObject* second = UIEffectUtil::CreateEffectByUIEffectWidget(&mount.transform(), 501, false, true, 0, 3, 200, 100, 4);
    int nodes = 0;
    // Nodes are counted by name, because the mount also holds the earlier effects and the plain
    // widget, which have to stay out of the count.
    for (int i = 0; i < mount.transform().childCount(); ++i) nodes += mount.transform().GetChild(i).name() == "UIEffectNode";
    EXPECT_EQ(nodes, 1);
    // The checks read the second node, as the first has been replaced by now. The 3 passed above
    // arrives as the depth and the 4 as the queue length.
    auto* made = second->GetComponent<UIEffectWidget>();
    EXPECT_EQ(made->depth(), 3);
    EXPECT_EQ(made->m_renderQLen, 4);
    EXPECT_EQ(made->EffId(), 501);
}

TEST_F(MediaEffects, MaterialQueuesKeepTheirOrderInsideTheFilterBand) {
    AddEffectRow(510, "fx_quad", Vector3(100, 100, 1));
    Sprite(panel->sceneObject(), "below", 0, {100, 100}, Color::white());
    auto& widget = Child(panel->sceneObject(), "effect").AddComponent<UIEffectWidget>();
    widget.SetDepth(1);
    widget.SetEffId(510);
    Sprite(panel->sceneObject(), "above", 2, {100, 100}, Color::white());
    UEffectMovie* player = Loaded(widget.sceneObject());
    ASSERT_NE(player, nullptr);
    // Three materials of queues 3000, 3100, 3000 rank 0, 1, 0.
    auto* renderer = widget.sceneObject().GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    std::vector<Ref<Material>> three;
    for (int q : {3000, 3100, 3000}) {
        // Each slot needs its own copy. One material used three times could hold only one queue,
        // and all the ranks would be equal.
        Ref<Material> m = Material::Copy(*renderer->sharedMaterial());
        m->SetRenderQueue(q);
        three.push_back(m);
    }
    renderer->SetSharedMaterials(three);
    // The materials were swapped after the widget had made its effect, so the ranks must be cached
    // again. A rank is the position among the distinct queues, not the distance: 3000 gives 0 and
    // 3100 gives 1, not 100.
    widget.CacheMatRenderQue();
    EXPECT_EQ(widget.m_listRenderQueSort, (std::vector<int32_t>{0, 1, 0}));
    Frames(2);
    UIDrawCall* dc = widget.drawCall();
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(dc->isFilter);
    // Each material ends at the draw call's queue plus its rank. With a base of 3005 the three
    // would get 3005, 3006 and 3005, so the two equal ones still share a queue.
    const int base = dc->renderQueue;
    EXPECT_EQ(widget.m_listMat[0]->renderQueue(), base);
    EXPECT_EQ(widget.m_listMat[1]->renderQueue(), base + 1);
    EXPECT_EQ(widget.m_listMat[2]->renderQueue(), base);
    EXPECT_GT(base, panel->drawCalls().front()->renderQueue) << "after the widget below";
    EXPECT_LT(base + 1, panel->drawCalls().back()->renderQueue) << "before the widget above";
    // Moved queues keep their first ranks with the second form of caching.
    widget.CacheMatRenderQueNew();
    // The materials now hold base, base + 1 and base instead of 3000, 3100 and 3000. The order
    // among them is unchanged, so the ranks are too.
    EXPECT_EQ(widget.m_listRenderQueSort, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(MediaEffects, AnEffectBetweenTwoWidgetsIsDrawnBetweenThemAndCutByItsPanel) {
    AddEffectRow(520, "fx_quad", Vector3(300, 300, 1));
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    // The region is centred on the panel and reaches 200 units each way. The green sprite reaches
    // 300 and so sticks out, the effect reaches 150, and the blue sprite covers 50 to 150 on both
    // axes.
    panel->SetBaseClipRegion({0, 0, 400, 400});
    Sprite(panel->sceneObject(), "green below", 0, {600, 600}, Color::green());
    UIEffectUtil::CreateEffectByUIEffectWidget(&panel->transform(), 520, false, true, 0, 1, 300, 300, 5);
    Sprite(panel->sceneObject(), "blue above", 2, {100, 100}, Color::blue(), {100, 100, 0});
    Transform* nodeTransform = panel->transform().Find("UIEffectNode");
    ASSERT_NE(nodeTransform, nullptr);
    SceneObject* node = &nodeTransform->sceneObject();
    ASSERT_NE(Loaded(*node), nullptr);
    Frames(3);
    auto* renderer = node->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(renderer->sharedMaterial()->shader(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Particles/GameUI/Transparent1") << "one clip level";
    Screenshot("media_effect_between.png");
    EXPECT_TRUE(Near(At({0, 0, 0}), Color::red())) << "the effect over the widget below";
    EXPECT_TRUE(Near(At({-100, -100, 0}), Color::red()));
    EXPECT_TRUE(Near(At({100, 100, 0}), Color::blue())) << "the widget above over the effect";
    // At y 140 the point is still within the effect's 150, and at x 0 it is left of the blue
    // sprite.
    EXPECT_TRUE(Near(At({0, 140, 0}), Color::red())) << "inside the effect";
    // The point lies inside the green sprite's 300 but outside the region's 200, so the background
    // colour shows.
    EXPECT_TRUE(Near(At({250, 250, 0}), Color(0, 0, 0.2f, 1))) << "the green widget is clipped";
    // Grown past the panel's edge, the effect is cut like the widgets are.
    node->GetComponent<UIEffectWidget>()->m_goLastEff->transform().SetLocalScale({700, 700, 1});
    Frames(2);
    // At scale 700 the effect reaches 350, so x 280 would be red without the cut, while x 180 lies
    // within the region and stays red.
    EXPECT_TRUE(Near(At({280, 0, 0}), Color(0, 0, 0.2f, 1))) << "cut by the clip region";
    EXPECT_TRUE(Near(At({180, 0, 0}), Color::red()));
}

TEST_F(MediaEffects, ClippedParticleShadersFollowThePanelsClipLevels) {
    AddEffectRow(530, "fx_quad");
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    SceneObject& innerObject = Child(panel->sceneObject(), "inner");
    auto& inner = innerObject.AddComponent<UIPanel>();
    inner.SetClipping(UIPanel::Clipping::SoftClip);
    inner.SetDepth(1);
    auto& nested = Child(innerObject, "nested").AddComponent<UIEffectWidget>();
    nested.SetEffId(530);
    ASSERT_NE(Loaded(nested.sceneObject()), nullptr);
    Frames(2);
    // The material is fetched anew on each call, so the name read is the one in use after the
    // frames that were run.
    const auto shaderOf = [](UIEffectWidget& w) {
        return w.sceneObject().GetComponentInChildren<MeshRenderer>(true)->sharedMaterial()->shader()->name();
    };
    // The inner panel sits under the outer one and both clip, so the widget counts two levels.
    EXPECT_EQ(shaderOf(nested), "Particles/GameUI/Transparent2") << "two clip levels";

    // This panel hangs on the root, not under the clipping panel, so it inherits no clip level.
    // Its effect ends on the same shader name as one with a single level.
    SceneObject& plainPanel = Child(*uiRoot, "plain panel");
    plainPanel.AddComponent<UIPanel>();
    auto& plain = Child(plainPanel, "plain").AddComponent<UIEffectWidget>();
    plain.SetEffId(530);
    ASSERT_NE(Loaded(plain.sceneObject()), nullptr);
    Frames(2);
    EXPECT_EQ(shaderOf(plain), "Particles/GameUI/Transparent1") << "no clipping, no switch";
}

TEST_F(MediaEffects, GreyOutTakesChannelsModulo256AndTweensCallBackAtTheirEnd) {
    SceneObject& item = Child(panel->sceneObject(), "item");
    UISprite& icon = Sprite(item, "icon", 0, {10, 10}, Color::white());
    auto& label = Child(item, "label").AddComponent<UILabel>();
    UIEffectUtil::SetGrey(&item.transform(), true, 0, 0, 0);
    // Greyed, the sprite takes 127 in its red channel and the label is white, although the
    // channels passed are all 0.
    EXPECT_NEAR(icon.color().r, 127 / 255.0f, 1e-6);
    EXPECT_EQ(label.color(), Color::white());
    UIEffectUtil::SetGrey(&item.transform(), false, 300, 0, 0);
    // Not greyed, the channels colour the label and the sprite goes back to white. 300 modulo 256
    // is 44.
    EXPECT_NEAR(label.color().r, 44 / 255.0f, 1e-6);
    EXPECT_EQ(icon.color(), Color::white());
    UIEffectUtil::SetGreyNew(&item.transform(), false, "FF8000", "00FF00", "0000FF");
    // The first hex string colours the sprite, where 80 is 128, and the third becomes the label's
    // effect colour.
    EXPECT_NEAR(icon.color().g, 128 / 255.0f, 1e-3);
    EXPECT_EQ(label.effectColor, Color(0, 0, 1, 1));

    // Every tween calls back once, also one of no time at all.
    int ended = 0;
    // The three durations cover a normal run, zero and a negative one. The callbacks write to a
    // local by reference, so the tweens have to end before the test returns.
    UIEffectUtil::StartTweenPos(&item.transform(), Vector3(), Vector3(10, 0, 0), 0.1f, [&] { ++ended; });
    UIEffectUtil::StartTweenScale(&icon.transform(), Vector3::one(), Vector3(2, 2, 2), 0, [&] { ++ended; });
    UIEffectUtil::StartTweenAlpha(&label.transform(), 1, 0, -1, [&] { ++ended; });
    Frames(10);
    // Exactly three means that no tween was dropped for its duration and none called back twice.
    // The end values below must be reached as well, even where no time was given.
    EXPECT_EQ(ended, 3);
    EXPECT_EQ(item.transform().localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(icon.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(label.alpha(), 0);
}

}  // namespace
}  // namespace mavo::testing
